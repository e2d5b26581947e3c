#pragma once
// The department list window: the departments listed for one key, picked from
// a drop-down department tree, with 添加, 保存, 删除 and 关闭. One class serves
// every such list; its Config names the table, columns, live filter, tree
// picture and drop-down size; each member of the family is a subclass in its
// own subsystem (a document kind's, a contract type's using departments, a
// countersign path's coverage).

#include "organisation/department_list_records.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "ui_department_list_window.h"

#include <QDialog>

#include <array>
#include <memory>

namespace organisation {

class DepartmentTreeLoader;

// A row of the list: a stored row (its ID and the department as read) or one
// added since (ID 0), with the department picked into it.
struct DepartmentListRow {
    qint64 id = 0;
    QString codeAsRead;
    QString code;
    QString text;   // "code name", as listed or as the tree shows it
    int number = 0; // 序 as listed or renumbered; 0: a row added since shows none
    int serial = 0; // names a row added since
};

class DepartmentListWindow : public QDialog, public Ui::DepartmentListForm, public shell::HandOverDialog {
public:
    struct Config {
        QString windowName;
        QString title;
        DepartmentListTable table;
        int treeImage = 2;
        int rootImage = -1; // -1: as treeImage
        // A fixed caption before the key's caption (Label4); none when empty.
        QString keyCaption;
        // The drop-down's tree is placed at every drop-down at the grid's
        // left, 15 twips under Label1, instead of at dropDownAt.
        bool dropDownUnderCaption = false;
        QSize dropDownSize{300, 240};
        // The drop-down keeps this place of the window, wherever the cell is.
        QPoint dropDownAt{150, 60};
        QString formatString = QStringLiteral("序  |<使用部门") + QString(79, QLatin1Char(' '));
    };
    enum { ColNo = 0, ColDepartment = 1 };

    explicit DepartmentListWindow(Config config, QWidget* parent = nullptr);
    ~DepartmentListWindow() override;

    // The opener's hand-over (key, caption), then the listing, once for this
    // opening.
    void handOver(const shell::HandOver& handOver) override;
    void listRows();

    void MSFlexGrid1_Click();
    void Command1_Click(); // 添加
    void Command2_Click(); // 保存
    void Command3_Click(); // 删除
    void Command4_Click(); // 关闭
    void Command5_Click(); // the drop-down button
    void Label3_Click(int index); // 确定 / 取消

    QString key() const { return m_key; }
    const Config& config() const { return m_config; }
    std::array<QLabel*, 2> Label3;

    // The row a click chose (删除 deletes it), or nullopt.
    const std::optional<DepartmentListRow>& shown() const { return m_editor.shown(); }

private:
    bool guardedHere(const std::function<void()>& fn);

    Config m_config;
    std::unique_ptr<DepartmentTreeLoader> m_loader;
    QString m_key;
    platform::RecordGrid<DepartmentListRow> m_grid;
    shell::EditorController<DepartmentListRow> m_editor;
    int m_serial = 0;
};

} // namespace organisation

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::DepartmentListRow, Q_RELOCATABLE_TYPE);
