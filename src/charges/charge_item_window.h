#pragma once
// The charge-item editor: the items of SetupSFXM in a grid with a blank
// new-item row last, an editor below it, five sort orders and a drop-down
// subject picker. One class serves two windows: the charge items
// (frm收费项目设置, every item) and the deposit items (frm押金项目设置, a
// configuration with its own filter, proposed code, messages, mode panel
// and picker placement).

#include "charges/charge_item_records.h"
#include "platform/record_grid.h"
#include "platform/ui.h"
#include "shell/activation_hook.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/input_rules.h"
#include "shell/settings_form.h"
#include "ui_charge_item_window.h"

#include <QSet>
#include <QString>

#include <array>

class QRadioButton;

namespace charges {

class ChargeItemEditor : public shell::SettingsForm, public Ui::ChargeItemForm {
public:
    // Add ("新增"): the blank row's new item is entered; Browse ("修正"): the
    // item shown is changed.
    using Mode = shell::EditMode;

    // What tells the deposit window from the charge window.
    struct Config {
        QString windowName;
        QString caption;
        bool depositsOnly = false;
        bool proposeCode = false;      // the blank row proposes NextDepositCode, locked
        int modePanel = 7;             // status panel that shows the mode
        bool depositClass = false;     // the class is always "押金" (Option4)
        bool treeOverGrid = false;     // the tree drops over the grid; no panel
        bool namesUserInStatus = true; // panels 2, 4, 6: the user
        bool focusNamedBox = false;    // a validation message focuses its box
        QString msgCode, msgName, msgSubject, msgDisplayName, msgCodeTaken;
        // A rate below 0 or above 100 (a percentage).
        QString msgRate;
        platform::Icon msgIcon = platform::Icon::None;
        QString msgTitle;              // empty: program title
        QString deleteQuestionStart, deleteQuestionEnd;
        bool deleteQuestionNamesCode = false; // the item's code (deposits), else its name
    };

    explicit ChargeItemEditor(const Config& config, QWidget* parent = nullptr);

    void onLoad() override;

    // Handlers, named as the design names them.
    void Form_Activate();
    void Grid1_Click();
    void Command1_Click(); // 确定
    void Command2_Click(); // 删除
    void Command3_Click(); // 退出 / 关闭
    void Option3_Click(int index);
    void Command4_Click(); // picker for 税收科目
    void Command5_Click(); // picker for 对应科目
    void Image5_Click(int index = 0);
    void TreeView1_DblClick();
    QString 显示科目(const QString& code) const;

    Mode mode() const { return m_editor.mode(); }
    QString modeText() const;
    // The window's grid index of the blank new-item row.
    int blankRow() const { return m_grid.blankRow(); }
    // The picker's target box ("4": Text4, "5": Text2); empty before use.
    QString pickerTarget() const { return m_pickerTarget; }
    bool pickerShown() const;
    QWidget* pickerWidget() const;

    // Indexed controls of the form, by their design index.
    std::array<QRadioButton*, 8> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    std::array<QRadioButton*, 5> Option3{};

    enum Col { ColNo, ColCode, ColName, ColDisplay, ColKind, ColSubject, ColBill, ColRate, ColTax, ColRemark };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listItems(ItemOrder order, bool atLoad);
    void makeBlankRowCurrent();
    // Each box once: its member, its column and its checks.
    void bindBoxes();
    // What no box holds: the rate as stored and the option groups.
    void showItem(const ChargeItem& item);
    void emptyEditor();
    // The rate box's number as its column holds it.
    shell::ColumnNumber rate() const;
    void afterSave();
    void reloadList();
    void togglePicker(const QString& target, QLineEdit* box, bool scroll);
    void selectNodeFor(const QLineEdit* box, bool scroll);
    // Shows the stored subject in a box, its code kept beside the text.
    void showSubject(QLineEdit* box, const QString& code);
    void setButtonsForPicker(bool shown);
    std::optional<QString> checkedCaption(QRadioButton* const* first, int count) const;

    Config m_config;
    // Until the list is read again or the item saved again, the items saved
    // with the rate box empty show no rate, and a deposit item just added no
    // class, as the boxes held them (by code; before the grid, whose cells
    // ask them).
    QSet<QString> m_rateLeftEmpty;
    QSet<QString> m_classLeftEmpty;
    platform::RecordGrid<ChargeItem> m_grid;
    shell::BoxBindings<ChargeItemEdit> m_boxes;
    shell::EditorController<ChargeItem, ChargeItemEdit> m_editor;
    QString m_pickerTarget;
    ItemOrder m_order = ItemOrder::Code;
    // Last: it lets go of the workspace before the members above go.
    shell::ActivationHook m_activation;
};

class frm收费项目设置 : public ChargeItemEditor {
public:
    explicit frm收费项目设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm收费项目设置"); }
};

class frm押金项目设置 : public ChargeItemEditor {
public:
    explicit frm押金项目设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm押金项目设置"); }
};

} // namespace charges
