#pragma once
// The supplier register's first tab: the live or ended suppliers, the edit
// frame of one supplier, 新增 / 确定 / 终止, and the category box with its
// 设置 button. Loading a supplier from the list shows it on every tab.
//
// 确定 (outside 新增) and 终止 act on the kept supplier: the one last loaded
// from the list or stored here (the editor's), never on whatever row a
// refill or the keyboard made current.

#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/panel.h"
#include "suppliers/supplier_records.h"
#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_list_panel.h"

#include <QSet>
#include <QVariant>

#include <optional>

namespace suppliers {

class SupplierListPanel : public shell::Panel, public Ui::SupplierListPanelForm {
public:
    enum Col { ColNo, ColCode, ColName, ColCategory, ColStart, ColEnd, ColRemark, ColId };
    static QString categoryWindow() { return QStringLiteral("frmKC供应商类别设置"); }

    explicit SupplierListPanel(QWidget* parent = nullptr);

    // The host and the context of the supplier the other tabs show.
    void join(QWidget* host, SupplierContext& shown);

    // The live suppliers. A failure throws (the host's load shows it).
    void load() override;
    // The category box filled again; the category it showed stays chosen
    // (else the supplier shown's). Throws.
    void 获取供方类别();

    void Check1_Click();      // 显示终止
    void MSFlexGrid1_Click(); // load the clicked supplier
    void Command1_Click();    // 新增 / 取消新增
    void Command3_Click();    // 确定
    void Command4_Click();    // 终止
    void Command14_Click();   // 设置: the categories

    // Browse (确定 updates the kept supplier, "新增") or Add (确定 inserts, "取消新增").
    shell::EditMode mode() const { return m_editor.mode(); }
    const std::optional<Supplier>& kept() const { return m_editor.kept(); }
    const platform::RecordGrid<Supplier>& list() const { return m_grid; }
    // The list's current supplier: the row last clicked, inserted, or last
    // when the list was filled; 取消新增 loads it again.
    QVariant currentKey() const { return m_editor.returnKey(); }

private:
    void setUpEditor();
    void fill(SupplierRecords::Listed which);
    // The list read again, live or ended as 显示终止 says.
    void readListAgain();
    // Loads a listed supplier into every tab (the add mode stays).
    void loadSupplier(int row);
    // The edit frame's boxes emptied, no category chosen.
    void clearBoxes();
    // Chooses the category of this code; a code no category has is shown
    // as an entry of its own, marked, so that a save keeps it.
    void selectCategory(const QString& code);
    void dropUnlistedCategory();
    // After another user changed the kept supplier: the list read again and
    // the supplier loaded again where it is still listed.
    void readAgainKeeping();

    platform::RecordGrid<Supplier> m_grid;
    shell::BoxBindings<Supplier> m_boxes;
    shell::EditorController<Supplier> m_editor;
    SupplierContext* m_shown = nullptr;
    // Suppliers saved here since the list was read: one without a category
    // shows an empty cell (the list's read shows a blank).
    QSet<qint64> m_savedHere;
};

} // namespace suppliers
