#pragma once
// The subject tree editor: the chart of accounts as a tree on the left, the
// fields of one subject on the right, adding root and child subjects,
// changing and deleting them; and the frame that gives the subject its
// expense category and sets that category's tax subject.

#include "shell/settings_form.h"
#include "subjects/subject_records.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidgetItem;

namespace platform {
class KeyedTree;
}
namespace shell {
class StatusPanels;
}

namespace subjects {

class frm会计科目设置 : public shell::SettingsForm {
public:
    explicit frm会计科目设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frm会计科目设置"); }

    void onLoad() override;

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

    QGroupBox* Frame1 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Check1 = nullptr;            // toggle "新增下级科目"
    std::array<QLineEdit*, 3> Text1{};        // code, name, parent
    QPlainTextEdit* Text1_3 = nullptr;        // remark ("Text1(3)")
    QRadioButton* Option1 = nullptr;          // 支出项目 是
    QRadioButton* Option2 = nullptr;          // 支出项目 否
    QGroupBox* Frame3 = nullptr;
    QCheckBox* Check2 = nullptr;              // 预算
    QCheckBox* Check3 = nullptr;              // 非预算
    QCheckBox* Check6 = nullptr;              // 其他
    QPushButton* comAdd = nullptr;
    QPushButton* comDel = nullptr;
    QPushButton* comSave = nullptr;
    QPushButton* comClose = nullptr;
    QLabel* Label1_5 = nullptr;
    shell::StatusPanels* StatusBar1 = nullptr;

    QGroupBox* Frame2 = nullptr;
    std::array<QLineEdit*, 2> Text3{};        // category, tax subject
    QToolButton* Command5 = nullptr;
    QToolButton* Command6 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command4 = nullptr;
    QListWidget* List1 = nullptr;
    platform::KeyedTree* TreeView2 = nullptr;

protected:
    // The first showing loads the window, unless load() ran already.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString LookUpSubjectName(const QString& code);
    QString selectedCode() const;
    void setCodeBoxEditable(bool editable);
    void setDefaultAttributes();
    void clearFields(); // code, name, parent and remark
    AccountingSubject subjectFromFields() const;
    void showSubjectOf(const QString& code);
    void saveChange();
    void placeUnderParent(QTreeWidgetItem* node, const QString& parentCode);
    void saveInsert();
    // Places a drop-down picker with its bottom on the box's top edge.
    void toggleDropDown(QWidget* picker, int left, QLineEdit* box);

    QString m_categoryTag;
};

} // namespace subjects
