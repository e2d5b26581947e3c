#pragma once
// Expense categories: one grid of all categories with in-cell editing and
// action cells (设置, 保存, 终止/启用), and a panel with the subject list of
// one category. Subjects and tax subjects are chosen in the subject picker,
// which writes into the current row of the grid it was opened for (the tax
// subject's code as the cell's key).

#include "shell/settings_form.h"
#include "subjects/subject_records.h"
#include "ui_category_window.h"

#include <QHash>
#include <QWidget>

namespace subjects {

class frm会计科目类别设置 : public shell::SettingsForm, public Ui::CategoryForm {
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

    // The category whose subjects the panel shows.
    QString panelCategory() const { return m_panelCategory; }

    // Grid columns.
    enum { ColNo = 0, ColName = 1, ColTax = 2, ColLinks = 3, ColSave = 4, ColState = 5 };
    enum { LinkNo = 0, LinkCode = 1, LinkName = 2, LinkAction = 3 };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void 对应科目列表(const QString& name);
    void openPanel(int row);
    void deleteLink(int row);
    void addBlankCategoryRow(bool numbered);
    void addBlankLinkRow(bool numbered);
    void setTerminated(bool terminated);

    QString m_panelCategory;
    // The stored categories as listed (or last saved), by ID: what a save
    // expects the row still to hold.
    QHash<qint64, ExpenseCategory> m_listed;
};

} // namespace subjects
