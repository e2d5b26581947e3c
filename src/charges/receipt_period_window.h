#pragma once
// 收款年月性质对应科目设置: for a charge class, the subject of each item and
// receipt-period nature; the subject is chosen in the subject picker.

#include "charges/receipt_period_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_receipt_period_window.h"

#include <QString>

#include <array>
#include <optional>

class QRadioButton;

namespace charges {

// What the boxes hold: what a save writes, and the subject's name shown
// beside its code (the grid shows it until the class is listed again).
struct ReceiptNatureBoxes : ReceiptNatureEdit {
    QString subjectName;
};

class frm收款年月性质对应科目设置 : public shell::SettingsForm, public Ui::ReceiptPeriodForm {
public:
    // Insert: a new assignment is entered (caption "取消"); Update: the
    // assignment shown in the editor is changed (caption "新增").
    struct Mode {
        static constexpr shell::EditMode Insert = shell::EditMode::Add;
        static constexpr shell::EditMode Update = shell::EditMode::Browse;
    };
    enum Col { ColNo, ColItem, ColNature, ColSubject, ColSubjectName, ColItemCode, ColId };

    explicit frm收款年月性质对应科目设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm收款年月性质对应科目设置"); }

    void onLoad() override;

    void Combo2_Click();
    void MSFlexGrid1_Click();
    void Command1_Click(); // 取消 / 新增
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // 退出
    void Command5_Click(); // 检索财务科目

    shell::EditMode mode() const { return m_editor.mode(); }
    const std::optional<ReceiptNatureSubject>& loaded() const { return m_editor.shown(); }

    std::array<QLabel*, 4> Label1{};
    std::array<QLineEdit*, 2> Text1{};
    std::array<QRadioButton*, 4> Option1{};

private:
    void listClass();
    void showItem(const QString& code);
    void showNature(const QString& nature);
    QString nature() const;

    platform::RecordGrid<ReceiptNatureSubject> m_grid;
    shell::BoxBindings<ReceiptNatureBoxes> m_boxes;
    shell::EditorController<ReceiptNatureSubject, ReceiptNatureBoxes> m_editor;
};

} // namespace charges

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(charges::ReceiptNatureBoxes, Q_RELOCATABLE_TYPE);
