#pragma once
// Expense categories: one grid of all categories with in-cell editing and
// action cells (设置, 保存, 终止/启用), and a panel with the subject list of
// one category. Subjects and tax subjects are chosen in the subject picker,
// which hands its choice to the current row of the grid it was opened for.

#include "platform/record_grid.h"
#include "shell/edited_rows.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "subjects/subject_picker_caller.h"
#include "subjects/subject_records.h"
#include "ui_category_window.h"

#include <QWidget>

namespace subjects {

// A row of the category grid: the category as listed (or as last written;
// none for the entry row) and what its cells hold now, typed or picked.
struct CategoryRow : shell::EditedRow<ExpenseCategory> {
    QString taxText; // the tax cell: code and name, or nothing after the picker's 取消
    // The number cell shows the row's position; the entry row a save adds
    // shows none until the next listing.
    bool numbered = true;
};

// A row of the link grid: the link as listed (id 0 for the entry row), and
// whether its number cell shows its position (an entry row a save adds
// shows none until a listing or a delete numbers the rows again).
struct LinkRow : CategorySubjectLink {
    bool numbered = true;
};

class frm会计科目类别设置 : public shell::SettingsForm,
                            public Ui::CategoryForm,
                            public SubjectPickerCaller {
public:
    explicit frm会计科目类别设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frm会计科目类别设置"); }

    void onLoad() override;

    // Public operations (on the current row of the grid named).
    void 科目类别列表();
    void 保存类别();
    void 终止类别();
    void 启用类别();
    void 保存对应();

    void Check1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid1_Scroll();
    void MSFlexGrid2_Click();
    void Command1_Click(); // picker for a subject of the list
    void Command2_Click(); // picker for a category's tax subject
    void Image1_Click();

    // The picker's choice: the tax subject of the category grid's current
    // row, or the subject of the panel's entry row.
    void subjectPicked(const QString& tag, const QString& code, const QString& name) override;

    // Grid columns.
    enum { ColNo = 0, ColName = 1, ColTax = 2, ColLinks = 3, ColSave = 4, ColState = 5 };
    enum { LinkNo = 0, LinkCode = 1, LinkName = 2, LinkAction = 3 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void 对应科目列表(const QString& name);
    void openPanel(int row);
    void saveCategory(int row);
    void setTerminated(int row, bool terminated);
    void saveLink(int row);
    void deleteLink(int row);
    void addBlankCategoryRow(bool numbered);
    void addBlankLinkRow(bool numbered);

    shell::WindowBoxes m_boxes;
    QString m_panelCategory;
    platform::RecordGrid<CategoryRow> m_categories;
    platform::RecordGrid<LinkRow> m_links;
};

} // namespace subjects

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(subjects::CategoryRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(subjects::LinkRow, Q_RELOCATABLE_TYPE);
