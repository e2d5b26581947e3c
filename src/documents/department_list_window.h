#pragma once
// The department list window: the departments listed for one key, picked from
// a drop-down department tree, with 添加, 保存, 删除 and 关闭. One class serves
// every such list; its Config names the table, columns, live filter, tree
// picture and drop-down size. frm文件类型的使用部门 lists a document kind's
// using departments.

#include "documents/department_list_records.h"
#include "documents/document_type_window.h"
#include "ui_department_list_window.h"

#include <QDialog>

#include <array>
#include <memory>

namespace organisation {
class DepartmentTreeLoader;
}

namespace documents {

class DepartmentListWindow : public QDialog, public Ui::DepartmentListForm {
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
    void handOver(const KindHandOver& handOver);
    void showFor(const KindHandOver& handOver);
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

private:
    bool guardedHere(const std::function<void()>& fn);
    int dataRows() const;

    Config m_config;
    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    QString m_key;
    QHash<qint64, QString> m_read; // stored rows' departments as listed
};

class frm文件类型的使用部门 : public DepartmentListWindow {
public:
    explicit frm文件类型的使用部门(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm文件类型的使用部门"); }
    static Config documentKindConfig();
};

} // namespace documents
