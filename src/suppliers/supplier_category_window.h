#pragma once
// 供应商类别设置: the supplier categories, edited in the grid's cells. The
// supplier register opens it by name and fills its category box again once
// it has closed. Categories are added and changed, never deleted.

#include "platform/record_grid.h"
#include "shell/edited_rows.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "shell/settings_form.h"
#include "suppliers/supplier_category_records.h"
#include "ui_supplier_category_window.h"

#include <QString>

#include <optional>

namespace suppliers {

// A category as the grid lists it: as stored when read or last written
// (what an update checks against) and as its cells hold it now (what 确定
// writes); a new row has none stored.
using CategoryRow = shell::EditedRow<SupplierCategory>;

class frmKC供应商类别设置 : public shell::SettingsForm,
                            public Ui::SupplierCategoriesForm,
                            public shell::HandOverDialog {
public:
    // Browse ("新增"): 确定 updates the category last clicked. Add ("取消"):
    // the last row is a new category and 确定 inserts it.
    using Mode = shell::EditMode;
    enum Col { ColNo, ColCode, ColName, ColGoods, ColServices, ColId };

    explicit frmKC供应商类别设置(QWidget* parent = nullptr);
    ~frmKC供应商类别设置() override;
    static QString windowName() { return QStringLiteral("frmKC供应商类别设置"); }

    // Nothing is handed over: the dialog lists every category.
    void handOver(const shell::HandOver&) override {}
    void onLoad() override;

    void MSFlexGrid1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 退出

    Mode mode() const { return m_editor.mode(); }
    // The row 确定 writes: the new row while adding, else the row of the
    // category last clicked; -1 for none.
    int editRow() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void startNewRow();
    // The new row goes; the row above it becomes the one shown.
    void dropNewRow();
    int newRow() const;
    void openEditor(int row, int col);
    void toggle(int row, int col);
    std::optional<SupplierCategory> read() const;
    void refuseCode(const QString& column);

    platform::RecordGrid<CategoryRow> m_grid;
    shell::EditorController<CategoryRow, SupplierCategory> m_editor;
};

} // namespace suppliers
