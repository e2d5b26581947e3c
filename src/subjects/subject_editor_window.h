#pragma once
// The subject tree editor: the chart of accounts as a tree on the left, the
// fields of one subject on the right, adding root and child subjects,
// changing and deleting them; and the frame that gives the subject its
// expense category and sets that category's tax subject.

#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "subjects/subject_records.h"
#include "ui_subject_editor_window.h"

#include <QWidget>

#include <array>
#include <optional>

class QTreeWidgetItem;

namespace subjects {

class frm会计科目设置 : public shell::SettingsForm, public Ui::SubjectEditorForm {
public:
    // Browse: a save changes the subject shown. Add: a save inserts a root
    // subject, or with 新增下级科目 ticked a child of the parent box's
    // subject. 一级新增 / 取消 and its enabled state follow the mode.
    using Mode = shell::EditMode;

    explicit frm会计科目设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frm会计科目设置"); }

    void onLoad() override;

    Mode mode() const { return m_editor.mode(); }
    // Add: the new subject goes under the subject in the parent box.
    bool addingUnderParent() const { return m_editor.adding() && m_underParent; }

    // Subject tree and fields.
    void ShowSubject(); // the tree's node click
    void comAdd_Click();
    void Check1_Click(); // runs whenever the toggle changes
    void comSave_Click();
    void comDel_Click();
    void comClose_Click();
    // The code box's key filter: the key code, or 0 when the key is dropped.
    int KeyNum(int& keyCode);

    // Category and tax subject frame.
    void LoadCategoryList();
    void LoadActiveSubjectTree();
    void Command3_Click(); // 新增类别 / 取消新增
    void Command4_Click(); // 保存
    void Command5_Click(); // category list
    void Command6_Click(); // tax subject tree
    void Command7_Click(); // 删除对应类别
    void List1_DblClick();
    void TreeView2_DblClick();

    // The category the subject has: shown with it or saved since (the category box's tag).
    QString categoryTag() const { return m_categoryTag; }
    // The code of the tax subject the tax box shows; empty for none.
    QString taxCode() const { return m_taxCode; }

    std::array<QLineEdit*, 3> Text1{}; // code, name, parent
    QPlainTextEdit* Text1_3 = nullptr; // remark ("Text1(3)")
    std::array<QLineEdit*, 2> Text3{}; // category, tax subject

protected:
    // The code box's key filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCategoryMode(shell::EditMode mode);
    void showTaxSubject(const QString& code, const QString& text);
    QString LookUpSubjectName(const QString& code);
    QString selectedCode() const;
    void setCodeBoxEditable(bool editable);
    void bindBoxes();
    void setDefaultAttributes();
    void showSubjectOf(const QString& code);
    AccountingSubject saveChange(const AccountingSubject& s, const AccountingSubject& asRead);
    void placeUnderParent(QTreeWidgetItem* node, const QString& parentCode);
    AccountingSubject saveInsert(const AccountingSubject& s);
    void afterInsert();
    void afterDelete(const QString& code);
    // The subject a readAgain after a conflict shows again: the one shown, or
    // the parent of a child being added.
    QString shownOrParentCode() const;
    // The frame's word for a subject it cannot give a category: not stored.
    void notStored() const;
    // The frame's writes after another user's change: the chart read again.
    shell::Conflicts frameConflicts();
    // Another user changed the chart: both trees as stored now, and the
    // subject code shown again when it is still there.
    void reloadSubjects(const QString& code);
    // Places a drop-down picker with its bottom on the box's top edge.
    void toggleDropDown(QWidget* picker, int left, QLineEdit* box);

    // The subject's fields; clearing them leaves the attributes as they are.
    shell::BoxBindings<AccountingSubject> m_boxes;
    shell::EditorController<AccountingSubject> m_editor;
    bool m_underParent = false;
    shell::EditMode m_categoryMode = shell::EditMode::Browse;
    QString m_categoryTag;
    QString m_taxCode;
    // The category whose tax subject the frame last read, and that subject:
    // 确定 writes another only while the category still has it.
    QString m_taxCategory;
    QString m_taxAsRead;
};

} // namespace subjects
