#pragma once
// 开票部门对应税控钥匙设置: the tax-control keys of the invoicing department
// chosen in the tree. The department's keys are a list box of records (live
// ones, or all with 已删除); a key chosen is read again and loaded into the
// boxes; 保存 adds a key (新增) or changes the key loaded, 删除 stamps the key
// loaded deleted, and both end by reading the department again. The
// password box is masked, with a toggle to show it, and masked again on
// every load.

#include "invoicing/invoicing_department_tree.h"
#include "invoicing/tax_key_records.h"
#include "organisation/department_records.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_tax_key_window.h"

#include <QString>

#include <optional>

class QTreeWidgetItem;

namespace invoicing {

class frm开票部门对应税控钥匙设置 : public shell::SettingsForm, public Ui::TaxKeyForm {
public:
    // Browse ("新增"): 保存 changes the key loaded; Add ("取消新增"): 保存 adds one.
    using Mode = shell::EditMode;

    explicit frm开票部门对应税控钥匙设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm开票部门对应税控钥匙设置"); }

    void onLoad() override;
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void List1_Click();
    void Command4_Click(); // 新增 / 取消新增
    void Command1_Click(); // 保存 / 启用
    void Command3_Click(); // 删除
    void Check1_Click();   // 已删除
    void Command2_Click(); // 关闭

    Mode mode() const { return m_editor.mode(); }
    // The key loaded into the boxes, as read; none while no key is loaded.
    const std::optional<TaxKey>& loaded() const { return m_editor.shown(); }
    // The department chosen; none before the first click.
    const std::optional<organisation::DepartmentEntry>& department() const { return m_department; }
    const platform::RecordList<TaxKey>& keys() const { return m_keys; }

    // The six boxes, as the design indexes them.
    QLineEdit* Text1[6] = {};

private:
    // The department clicked last, read again (保存, 删除, 已删除 end so).
    void reloadDepartment();
    // The entry chosen in List1, read again into the boxes.
    void loadChosen();
    // The first key chosen, which loads it; nothing with an empty list.
    void chooseFirst();
    void maskPassword();
    void lockKeyBoxes(bool identifierToo);
    shell::Conflicts conflicts();

    InvoicingDepartmentTreeLoader m_loader;
    std::optional<organisation::DepartmentEntry> m_department;
    QString m_departmentKey;
    platform::RecordList<TaxKey> m_keys;
    platform::RecordListBox<TaxKey> m_listBox;
    shell::BoxBindings<TaxKeyEdit> m_bindings;
    shell::EditorController<TaxKey, TaxKeyEdit> m_editor;
};

} // namespace invoicing
