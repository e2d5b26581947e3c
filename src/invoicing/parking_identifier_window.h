#pragma once
// 开票部门对应停车场标识设置: per invoicing department its parking-lot
// identifier. The department clicked in the tree is the department shown;
// its identifier, when it has one, is the editor's record: 保存 adds one
// when none is shown and changes the one shown otherwise, 删除 deletes the
// one shown, whatever the keyboard did to the tree meanwhile. The goods and
// subject panels fill the locked boxes, each keeping its code as data.

#include "invoicing/invoice_terminal_records.h"
#include "invoicing/invoicing_department_tree.h"
#include "invoicing/parking_identifier_records.h"
#include "invoicing/tax_item_records.h"
#include "platform/record_grid.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_parking_identifier_window.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLineEdit;
class QTreeWidgetItem;

namespace invoicing {

class frm开票部门对应停车场标识设置 : public shell::SettingsForm, public Ui::ParkingIdentifierForm {
public:
    explicit frm开票部门对应停车场标识设置(QWidget* parent = nullptr);
    ~frm开票部门对应停车场标识设置() override;

    void onLoad() override;

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Combo1_Click();
    void Command1_Click(); // 保存
    void Command3_Click(); // 删除
    void Command2_Click(); // 退出

    // The goods panel.
    void Command7_Click();
    void List1_Click();
    void Command14_Click(); // 确定
    void Command13_Click(); // 取消
    void Image1_Click();
    // The subject panel, for 对应会计科目 (Command9) or 对应税收科目 (Command10).
    void Command9_Click();
    void Command10_Click();
    void TreeView2_NodeClick(QTreeWidgetItem* node);
    void Command11_Click(); // 确定
    void Command12_Click(); // 取消
    void Image5_Click();

    // The terminal panel.
    void Command4_Click(); // 开票终端表
    void Command5_Click(); // 导出Excel
    void Command6_Click(); // 关闭
    void PlaceTerminalPanel();
    void Picture1_Resize();

    // What the window shows, as data.
    const std::optional<organisation::DepartmentEntry>& shownDepartment() const { return m_department; }
    const std::optional<ParkingIdentifier>& shownIdentifier() const { return m_editor.shown(); }
    // The code a picker box holds (charge item, subject).
    static QString codeOf(const QLineEdit* box);
    // The code a panel's choice box (Text3, Text6) stands for: that of the
    // entry picked, or, once the user typed there, its text before the first
    // blank.
    static QString chosenCode(const QLineEdit* box);
    // The teal that marks the department shown in the tree.
    static QColor shownNodeColour();

    QList<QLineEdit*> identifierBoxes() const; // Text1(0..8), Text1(10), by index

private:
    void bindBoxes();
    // The department click: the department, its office and its identifier
    // read again and shown.
    void showDepartment(const organisation::DepartmentEntry& department);
    void showDepartmentAgain();
    void markShownNode(QTreeWidgetItem* node);
    void updateCommands();
    void showCoded(QLineEdit* box, const QString& code, const std::optional<QString>& name);
    void openPanel(QWidget* panel);
    void closePanel(QWidget* panel);
    void openSubjectPanel(QLineEdit* target, const QString& tag);
    void loadSubjectTree();
    bool authoriseChosen() const;
    void showHistory();

    std::unique_ptr<InvoicingDepartmentTreeLoader> m_tree;
    shell::BoxBindings<ParkingIdentifier> m_boxes;
    shell::EditorController<ParkingIdentifier> m_editor;
    std::optional<organisation::DepartmentEntry> m_department;
    std::optional<ParkingOffice> m_office;
    // The node that carries the shown department's mark, by key: a reload
    // of the tree leaves no pointer behind.
    QString m_markedKey;
    // A panel was opened and not yet closed by its own 确定, 取消 or close
    // image: 保存 and 删除 wait (hiding the goods panel with its button
    // again does not end the wait; the next department click does).
    bool m_picking = false;
    platform::RecordList<ParkingTaxItem> m_goods;
    std::unique_ptr<platform::RecordListBox<ParkingTaxItem>> m_goodsList;
    std::unique_ptr<platform::RecordGrid<InvoiceTerminal>> m_terminals;
};

} // namespace invoicing
