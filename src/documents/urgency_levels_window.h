#pragma once
// 文件紧急程度及处理时限设置: the urgency levels documents can carry, each with
// its handling time in hours (0: no limit) and the posts exempt from it.

#include "documents/urgency_records.h"
#include "organisation/department_tree_loader.h"
#include "platform/record_grid.h"
#include "shell/edited_rows.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_urgency_levels_window.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace documents {

// A level as the grid lists it: as stored when read or last written (what
// a write checks against) and as its cells hold it now (what a save writes);
// a new level has none stored.
using ListedLevel = shell::EditedRow<UrgencyLevel>;

// What a save writes of a level.
struct LevelEdit {
    int order = 0;
    QString name;
    double hours = 0;
    QString postNames;
    QString postCodes;
};

class frm文件紧急程度及处理时限设置 : public shell::SettingsForm, public Ui::UrgencyLevelsForm {
public:
    // Browse: every row is a stored level; 保存 writes the level last
    // clicked. Adding: the last row is a new level not stored yet.
    enum class Mode { Browse, Adding };
    enum Column { ColSerial, ColName, ColHours, ColPosts, ColCodes, ColId, ColCount };

    explicit frm文件紧急程度及处理时限设置(QWidget* parent = nullptr);
    ~frm文件紧急程度及处理时限设置() override;

    void onLoad() override;
    // Reloads the grid and returns to browsing.
    void 读取紧急程度设置();

    void MSFlexGrid1_Click();
    void Command3_Click();          // 添加 / 取消添加
    void Command4_Click();          // 保存
    void Command5_Click();          // 删除
    void Command8_Click(int index); // 0 up, 1 down
    void Command7_Click();          // opens the post panel
    void Command1_Click();          // 确定 in the panel
    void Command2_Click();          // 取消 in the panel
    void Command6_Click();          // 退出

    Mode mode() const { return m_editor.adding() ? Mode::Adding : Mode::Browse; }
    // The first and last data rows of the grid (first > last when none).
    int firstRow() const { return MSFlexGrid1->fixedRows(); }
    int lastRow() const { return MSFlexGrid1->rows() - 1; }
    // The level a row shows; 0 for the new row.
    qint64 rowId(int row) const;
    bool markerShown() const { return !Picture2->isHidden(); }
    int markerRow() const { return m_markerRow; }

    std::array<QPushButton*, 2> Command8;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTree();
    void fitPostColumn();
    void setStoredRowCommands(bool on);
    void placeMarker(int row);
    void hideMarker();
    void openCellEditor(int row, int col);
    // The row being edited: the new row while adding, else the row of the
    // level last clicked; -1 for none.
    int editRow() const;
    int newRow() const;
    // Enters 新增 with the level as the new row, after the levels listed, its cell editor open.
    void appendNewRow(const ListedLevel& level);
    std::optional<LevelEdit> read();

    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    // Post keys in the order their nodes were added (departments' order,
    // then ascending post code), with their names.
    QList<organisation::PostEntry> m_posts;
    platform::RecordGrid<ListedLevel> m_grid;
    shell::EditorController<ListedLevel, LevelEdit> m_editor;
    int m_markerRow = -1;
    int m_panelRow = -1;
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::LevelEdit, Q_RELOCATABLE_TYPE);
