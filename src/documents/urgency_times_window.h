#pragma once
// 紧急程度时间段设置: the handling time of urgent ("紧急") and ordinary ("一般")
// documents, each with one post not bound by it. Opened from code only.

#include "documents/urgency_records.h"
#include "organisation/department_tree_loader.h"
#include "shell/settings_form.h"
#include "ui_urgency_times_window.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace documents {

class frm紧急程度时间段设置 : public shell::SettingsForm, public Ui::UrgencyTimesForm {
public:
    // The two lines: 0 urgent, 1 ordinary.
    enum Line { Urgent = 0, Ordinary = 1 };

    explicit frm紧急程度时间段设置(QWidget* parent = nullptr);
    ~frm紧急程度时间段设置() override;

    void onLoad() override;
    void InitDepartmentTree();
    void 添加岗位信息(const QString& key);

    void Command3_Click(); // the urgent line's post tree
    void Command4_Click(); // the ordinary line's post tree
    void Command5_Click(); // clears the urgent line's post
    void Command6_Click(); // clears the ordinary line's post
    void TreeView2_NodeClick(QTreeWidgetItem* node);
    void TreeView2_DblClick();
    void Command1_Click(); // 确定
    void Command2_Click(); // 关闭

    // The post code a line stores ("" for none); the line the tree picks for.
    QString postCode(Line line) const { return m_postCode[line]; }

    std::array<QLabel*, 2> Label1;
    std::array<QLabel*, 3> Label3;

private:
    void readTimes();
    void showTree(Line line);
    QLineEdit* hoursBox(Line line) const { return line == Urgent ? Text1 : Text2; }
    QLabel* hoursLabel(Line line) const { return line == Urgent ? Label1_1_ : Label1_0_; }
    QLineEdit* postBox(Line line) const { return line == Urgent ? Text3 : Text4; }

    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    std::array<QString, 2> m_postCode;
    // The row of each kind as read (none: the kind has no row yet).
    std::array<std::optional<UrgencyTime>, 2> m_read;
    Line m_treeLine = Urgent;
};

} // namespace documents
