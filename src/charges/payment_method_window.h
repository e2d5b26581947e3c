#pragma once
// 收款方式设置: the payment methods in a grid, an editor below it with the
// handling fee and its subject (a drop-down subject tree), 新增 / 确定 / 删除.

#include "charges/payment_method_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_payment_method_window.h"

#include <QString>

#include <array>
#include <optional>

class QTreeWidgetItem;

namespace charges {

class frm收费方式设置 : public shell::SettingsForm, public Ui::PaymentMethodForm {
public:
    // Browse: the editor shows a method (or none), 确定 changes it ("新增");
    // Add: a new method is entered, 确定 adds it ("取消").
    using Mode = shell::EditMode;
    enum Col { ColNo, ColName, ColFee, ColRate, ColSubject, ColRemark, ColId };

    explicit frm收费方式设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm收费方式设置"); }

    void onLoad() override;
    void 会计科目刷新();

    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // the subject drop-down
    void Check1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid2_Click();

    Mode mode() const { return m_editor.mode(); }
    // The method shown in the editor, if any.
    const std::optional<PaymentMethod>& loaded() const { return m_editor.shown(); }

    std::array<QLabel*, 5> Label1{};
    std::array<QLineEdit*, 4> Text1{};

private:
    void SFFS_List();
    void SFFS_Save();
    void SFFS_Del();
    // The rate and subject as stored, and the boxes that follow the fee.
    void showMethod(const PaymentMethod& m);
    // A subject as the tree shows it, found by its key; empty when the tree lacks it.
    QString subjectText(const QVariant& code) const;

    platform::RecordGrid<PaymentMethod> m_grid;
    shell::BoxBindings<PaymentMethodEdit> m_boxes;
    shell::EditorController<PaymentMethod, PaymentMethodEdit> m_editor;
};

} // namespace charges
