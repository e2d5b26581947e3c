// The step editors as one family: each edits a route of department-and-post
// steps in order, with a step list, ↑ and ↓, add (its post picked from the
// department tree), and delete. The user's mouse and keys drive each member
// over the same path (P1, P3, P8 at 1, 2, 3); what each stores and asks is
// its own, stated in its row of the table.
#include "approval/bonus_window.h"
#include "approval/reimbursement_window.h"
#include "approval/sign_report_window.h"
#include "budget/budget_plan_window.h"
#include "contracts/countersign_steps_window.h"
#include "db/sql.h"
#include "documents/routing_editor.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using namespace testing;
using platform::Answer;

namespace {

const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// The small organisation with a holder on every post a path uses, and one
// path of three steps for each member: 1 总部 P1, 11 财务部 P3, 2 管理处 P8.
void stepPaths(TestEnv& env)
{
    loadSmallOrganisation(env);
    for (const QVariantList& e : QList<QVariantList>{{"E2", "李四", "P2"}, {"E3", "王五", "P3"}, {"E4", "赵六", "P8"}}) {
        env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)", {e[0], e[1]});
        env.exec("UPDATE 岗位信息new SET 工号 = ? WHERE 岗位代号 = ?", {e[0], e[2]});
    }
    env.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('E1', 'P1')");
    env.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('E2', 'P2')");

    env.exec("INSERT INTO 报销审批路径设置 (审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, 金额下限, 金额上限, "
             "本部门主管审批, 起始日期, 备注) VALUES ('R1', '差旅', '01', '差旅费', 0, 1000, 0, '2024-01-01', '')");
    env.exec("INSERT INTO 签报流程 (流程代号, 流程名称, 签报类别, 部门类别, 设置日期, 部门主管审批) "
             "VALUES ('A1', '总部减免', '减免签报', '01', '2023-01-01', 0)");
    env.exec("INSERT INTO 奖金类审批流程设置 (编号, 提交部门, 流水号) VALUES ('JL-000001', NULL, 1)");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 流程类型, 修改路径, 部门主管审批) VALUES ('K1', '请示', '多级', 0, 0)");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('HT', '销售合同')");
    env.exec("INSERT INTO 预算体系索引 (ID, 体系编号, 体系名称, 预算计划字, 部门类别代号, 起始日期, 平行审批) "
             "VALUES (1, 'YS01', '总部预算', '总预', '01', '2025-01-01', 0)");
    env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
             "VALUES ('A1', '逐级路径', 'HT', 0, 0, 1)");
    const QList<QVariantList> steps = {{"1", "P1", 1}, {"11", "P3", 2}, {"2", "P8", 3}};
    for (const QVariantList& s : steps) {
        env.exec("INSERT INTO 报销审批路径 (报销审批ID, 审批环节序号, 部门代号, 岗位代号, 备注) VALUES (1, ?, ?, ?, '')",
                 {s[2], s[0], s[1]});
        env.exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) "
                 "VALUES ('A1', '减免签报', ?, ?, ?)",
                 s);
        env.exec("INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES ('JL-000001', ?, ?, ?)", {s[2], s[0], s[1]});
        env.exec("INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号) "
                 "VALUES ('K1', ?, ?, ?, 0, 0, ?)",
                 {s[0], s[1], s[2], s[2]});
        env.exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) VALUES ('A1', ?, ?, 0, ?)",
                 s);
        env.exec("INSERT INTO 预算审核路径设置 (体系ID, 部门编号, 岗位编号, 环节序号, 起始日期) VALUES (1, ?, ?, ?, '2025-01-02')",
                 s);
    }
}

// A double-click of the mouse on a tree node.
void doubleClickNode(QTreeWidget* tree, QTreeWidgetItem* node)
{
    QVERIFY2(node, "no such node");
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    // The first click of the two selects the node; the second is the double-click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// The post codes of a grid's data rows, from the column that shows the post.
QStringList gridPosts(const platform::FlexGrid* grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << platform::KeyedTree::codeOf(grid->textMatrix(r, col));
    return out;
}

int entryOf(const QComboBox* combo, const QString& postCode)
{
    return combo->findData(postCode);
}

// One member of the family: how the user reaches each command, and what the
// member's own rules make of it.
struct Member {
    QString name;
    // Created and loaded, the path's steps listed.
    std::function<std::shared_ptr<QWidget>()> open;
    std::function<void(QWidget*, int row)> click; // a step, by its place (1, 2, 3)
    std::function<void(QWidget*)> keyDown;        // the arrow key in the step list
    // 新增 (where there is one): the text the step box proposes; empty: none.
    std::function<QString(QWidget*)> startAdd;
    // The box showing the number a new step takes (where there is one).
    std::function<QString(QWidget*)> numberBox;
    // The department tree dropped down (where it is one).
    std::function<void(QWidget*)> dropDown;
    // Then department 1 总部 and its post P2 picked, and the step saved.
    std::function<void(QWidget*)> pickAndSave;
    std::function<void(QWidget*)> remove;
    std::function<QAbstractButton*(QWidget*, bool down)> arrow;
    // A move as the user writes it (the arrow; then OK where the list holds it).
    std::function<void(QWidget*, bool down)> move;
    std::function<QStringList(QWidget*)> listed; // post codes as listed
    std::function<QString(QWidget*)> shown;      // the post code the editor shows
    QString stored;                              // post:number of each step, by ID
    // The steps of a post: counted, deleted, and given a number (the number
    // bound first, then the post).
    QString countOfPost;
    QString deleteOfPost;
    QString numberOfPost;
    // Another user's step: of the department and post, at the number
    // (bound in that order).
    QString otherAdds;
    // Another user's delete of the path itself (its steps left behind).
    QString deletePath;
    // The box a new step gets when a step the list shows names its post;
    // empty: a post may stand in the path twice.
    QString postListed;
    QStringList removeTexts;       // the boxes of a delete of the second step
    bool arrowsAtEnds = true;      // ↑ on the first step and ↓ on the last stay enabled
    bool keyChooses = false;       // a list, not a grid: its arrow key chooses the entry
    bool addEmpties = false;       // a step added leaves the boxes empty for the next
    bool numberTyped = false;      // a new step takes the number typed, which steps may share
};

template <class W>
W* as(QWidget* w)
{
    return dynamic_cast<W*>(w);
}

// A member whose steps stand in the grid MSFlexGrid2: a click on a step (in
// column `col`), the arrow key there, and the posts listed (column `postCol`).
template <class W>
void inGrid(Member& m, int col, int postCol)
{
    m.click = [col](QWidget* w, int row) { clickCell(as<W>(w)->MSFlexGrid2, row, col); };
    m.keyDown = [](QWidget* w) { pressKey(as<W>(w)->MSFlexGrid2, Qt::Key_Down); };
    m.listed = [postCol](QWidget* w) { return gridPosts(as<W>(w)->MSFlexGrid2, postCol); };
}

// 新增 and the step box that shows the number it proposes.
template <class W, class Form>
std::function<QString(QWidget*)> addProposing(QPushButton* Form::*button, QLineEdit* Form::*box)
{
    return [button, box](QWidget* w) {
        (as<W>(w)->*button)->click();
        return (as<W>(w)->*box)->text();
    };
}

// A window loaded as its first showing loads it, then what the user does
// first to have the path's steps listed.
template <class W>
std::function<std::shared_ptr<QWidget>()> loaded(std::function<void(W*)> first = {})
{
    return [first] {
        auto w = std::make_shared<W>();
        w->load();
        if (first)
            first(w.get());
        return std::static_pointer_cast<QWidget>(w);
    };
}

// A window opened by hand-over with a path's key and mode.
template <class W>
std::function<std::shared_ptr<QWidget>()> handedOver(const QString& key, const QString& mode, const QString& caption)
{
    return [=] {
        auto w = std::make_shared<W>();
        w->handOver(shell::HandOver{W::windowName(), key, mode, caption});
        return std::static_pointer_cast<QWidget>(w);
    };
}

QList<Member> members()
{
    QList<Member> out;
    {
        using W = approval::frm报销审批路径设置;
        Member m;
        m.name = QStringLiteral("报销审批路径设置");
        m.open = loaded<W>(); // the first route is clicked, its steps listed
        inGrid<W>(m, W::SNumber, W::SPost);
        m.startAdd = addProposing<W>(&W::comSAdd, &W::txtLinkNumber);
        m.dropDown = [](QWidget* w) { as<W>(w)->Command1->click(); };
        m.pickAndSave = [](QWidget* w) {
            W* r = as<W>(w);
            clickNode(r->TreeView1, r->TreeView1->node("$1"));
            chooseEntry(r->cobGW, entryOf(r->cobGW, "P2"));
            r->comSSave->click();
        };
        m.remove = [](QWidget* w) { as<W>(w)->comSDel->click(); };
        m.arrow = [](QWidget* w, bool down) -> QAbstractButton* { return down ? as<W>(w)->txtDown : as<W>(w)->txtUp; };
        m.shown = [](QWidget* w) { return as<W>(w)->cobGW->currentData().toString(); };
        m.stored = "SELECT 岗位代号 || ':' || 审批环节序号 FROM 报销审批路径 ORDER BY ID";
        m.countOfPost = "SELECT COUNT(*) FROM [报销审批路径] WHERE [岗位代号] = ?";
        m.deleteOfPost = "DELETE FROM [报销审批路径] WHERE [岗位代号] = ?";
        m.numberOfPost = "UPDATE [报销审批路径] SET [审批环节序号] = ? WHERE [岗位代号] = ?";
        m.otherAdds = "INSERT INTO 报销审批路径 (报销审批ID, 部门代号, 岗位代号, 审批环节序号, 备注) "
                      "VALUES (1, ?, ?, ?, '')";
        m.deletePath = "DELETE FROM 报销审批路径设置 WHERE ID = 1";
        m.numberTyped = true;
        m.removeTexts = {"是否要删除  环节=2的信息？"};
        out << m;
    }
    {
        using W = approval::frm签报流程设置;
        Member m;
        m.name = QStringLiteral("签报流程设置");
        // The type chosen, then its flow A1 clicked.
        m.open = loaded<W>([](W* w) {
            chooseEntry(w->Combo1, w->Combo1->findText("减免签报"));
            clickCell(w->MSFlexGrid1, 1, W::ColFlow);
        });
        m.click = [](QWidget* w, int row) { clickEntry(as<W>(w)->List2, row - 1); };
        m.keyDown = [](QWidget* w) { pressKey(as<W>(w)->List2, Qt::Key_Down); };
        m.startAdd = [](QWidget*) { return QString(); };
        m.dropDown = [](QWidget*) {}; // the tree and the post list are always shown
        m.pickAndSave = [](QWidget* w) {
            W* s = as<W>(w);
            clickNode(s->TreeView1, s->TreeView1->node("$1"));
            for (int i = 0; i < s->List1->count(); ++i)
                if (W::postOf(s->List1->item(i)).postCode == "P2")
                    clickEntry(s->List1, i);
            s->Command1->click();
        };
        m.remove = [](QWidget* w) { as<W>(w)->Command2->click(); };
        m.arrow = [](QWidget* w, bool down) -> QAbstractButton* {
            return down ? as<W>(w)->Command4 : as<W>(w)->Command3;
        };
        // A move stays in the list until OK writes the order.
        m.move = [](QWidget* w, bool down) {
            (down ? as<W>(w)->Command4 : as<W>(w)->Command3)->click();
            as<W>(w)->Command10->click();
        };
        m.listed = [](QWidget* w) {
            QStringList out;
            for (const approval::ListedStep& s : as<W>(w)->steps().records())
                out << s.step.post.postCode;
            return out;
        };
        m.shown = [](QWidget* w) {
            const approval::ListedStep* s = as<W>(w)->chosenStep();
            return s ? s->step.post.postCode : QString();
        };
        m.stored = "SELECT 岗位编号 || ':' || 顺序 FROM 签报流程设置 ORDER BY ID";
        m.countOfPost = "SELECT COUNT(*) FROM [签报流程设置] WHERE [岗位编号] = ?";
        m.deleteOfPost = "DELETE FROM [签报流程设置] WHERE [岗位编号] = ?";
        m.numberOfPost = "UPDATE [签报流程设置] SET [顺序] = ? WHERE [岗位编号] = ?";
        m.otherAdds = "INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) "
                      "VALUES ('A1', '减免签报', ?, ?, ?)";
        m.deletePath = "DELETE FROM 签报流程 WHERE 流程代号 = 'A1'";
        m.keyChooses = true;
        out << m;
    }
    {
        using W = approval::frm奖金类审批流程设置;
        Member m;
        m.name = QStringLiteral("奖金类审批流程设置");
        m.open = loaded<W>([](W* w) { clickCell(w->MSFlexGrid1, 1, W::FNumber); });
        inGrid<W>(m, W::SDepartment, W::SPost);
        m.startAdd = addProposing<W>(&W::Command6, &W::Text1_2_);
        m.numberBox = [](QWidget* w) { return as<W>(w)->Text1[2]->text(); };
        m.dropDown = [](QWidget* w) { as<W>(w)->Command11[0]->click(); };
        m.pickAndSave = [](QWidget* w) {
            W* b = as<W>(w);
            clickNode(b->TreeView1, b->TreeView1->node("$1"));
            b->Command11[1]->click();
            for (int i = 0; i < b->List1->count(); ++i)
                if (b->List1->item(i)->text().startsWith("P2 "))
                    clickEntry(b->List1, i);
            b->Command2->click();
        };
        m.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        m.arrow = [](QWidget* w, bool down) -> QAbstractButton* { return as<W>(w)->Command8[down ? 0 : 1]; };
        m.shown = [](QWidget* w) { return platform::KeyedTree::codeOf(as<W>(w)->Text1[1]->text()); };
        m.stored = "SELECT 岗位 || ':' || 序 FROM 奖金类审批流程详细 ORDER BY ID";
        m.countOfPost = "SELECT COUNT(*) FROM [奖金类审批流程详细] WHERE [岗位] = ?";
        m.deleteOfPost = "DELETE FROM [奖金类审批流程详细] WHERE [岗位] = ?";
        m.numberOfPost = "UPDATE [奖金类审批流程详细] SET [序] = ? WHERE [岗位] = ?";
        m.otherAdds = "INSERT INTO 奖金类审批流程详细 (编号, 部门, 岗位, 序) "
                      "VALUES ('JL-000001', ?, ?, ?)";
        m.deletePath = "DELETE FROM 奖金类审批流程设置 WHERE 编号 = 'JL-000001'";
        m.removeTexts = {"确认要删除第 2 个审批环节？ "};
        out << m;
    }
    {
        using W = documents::frmXZ文件默认流转路径设置;
        Member m;
        m.name = QStringLiteral("文件默认流转路径设置");
        m.open = handedOver<W>("K1", "0", "K1 请示  多级流转");
        inGrid<W>(m, W::ColDepartment, W::ColPost);
        m.startAdd = addProposing<W>(&W::Command6, &W::Text14);
        m.numberBox = [](QWidget* w) { return as<W>(w)->Text14->text(); };
        m.dropDown = [](QWidget* w) { as<W>(w)->Command10->click(); };
        m.pickAndSave = [](QWidget* w) {
            W* r = as<W>(w);
            clickNode(r->TreeView1, r->TreeView1->node("$1")); // its posts come in
            doubleClickNode(r->TreeView1, r->TreeView1->node("GP2"));
            r->Text3->setText("4");
            r->Command9->click();
        };
        m.remove = [](QWidget* w) { as<W>(w)->Command8->click(); };
        m.arrow = [](QWidget* w, bool down) -> QAbstractButton* { return as<W>(w)->Command32[down ? 1 : 0]; };
        m.shown = [](QWidget* w) { return platform::KeyedTree::codeOf(as<W>(w)->Text1->text()); };
        m.stored = "SELECT 岗位编号 || ':' || 环节序号 FROM XZ文件默认流转路径设置 ORDER BY ID";
        m.countOfPost = "SELECT COUNT(*) FROM [XZ文件默认流转路径设置] WHERE [岗位编号] = ?";
        m.deleteOfPost = "DELETE FROM [XZ文件默认流转路径设置] WHERE [岗位编号] = ?";
        m.numberOfPost = "UPDATE [XZ文件默认流转路径设置] SET [环节序号] = ? WHERE [岗位编号] = ?";
        m.otherAdds = "INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号) "
                      "VALUES ('K1', ?, ?, ?, 0, 0, 4)";
        m.deletePath = "DELETE FROM XZ文件名称 WHERE 文件编号 = 'K1'";
        m.postListed = QStringLiteral("此岗位信息已存在！");
        m.removeTexts = {"您确定要删除流转路径【11 财务部 P3 主管】吗？", "流转路径删除成功！"};
        out << m;
    }
    {
        using W = contracts::frm合同会签路径详细设置;
        Member m;
        m.name = QStringLiteral("合同会签路径详细设置");
        m.open = handedOver<W>("A1", "逐级", "编辑“A1 逐级路径”的详细路径");
        inGrid<W>(m, W::ColDepartment, W::ColPost);
        m.startAdd = addProposing<W>(&W::Command6, &W::Text14);
        m.numberBox = [](QWidget* w) { return as<W>(w)->Text14->text(); };
        m.dropDown = [](QWidget* w) { as<W>(w)->Command10->click(); };
        m.pickAndSave = [](QWidget* w) {
            W* c = as<W>(w);
            doubleClickNode(c->TreeView1, c->TreeView1->node("$1"));
            chooseEntry(c->Combo5, entryOf(c->Combo5, "P2"));
            c->Command9->click();
        };
        m.remove = [](QWidget* w) { as<W>(w)->Command8->click(); };
        m.arrow = [](QWidget* w, bool down) -> QAbstractButton* { return as<W>(w)->Command32[down ? 1 : 0]; };
        m.shown = [](QWidget* w) { return platform::KeyedTree::codeOf(as<W>(w)->Combo5->currentText()); };
        m.stored = "SELECT 岗位编号 || ':' || 环节序号 FROM 合同类型流转路径设置 ORDER BY ID";
        m.countOfPost = "SELECT COUNT(*) FROM [合同类型流转路径设置] WHERE [岗位编号] = ?";
        m.deleteOfPost = "DELETE FROM [合同类型流转路径设置] WHERE [岗位编号] = ?";
        m.numberOfPost = "UPDATE [合同类型流转路径设置] SET [环节序号] = ? WHERE [岗位编号] = ?";
        m.otherAdds = "INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 环节序号, 决策权) "
                      "VALUES ('A1', ?, ?, ?, 0)";
        m.deletePath = "DELETE FROM 合同会签路径设置 WHERE 路径编号 = 'A1'";
        m.postListed = QStringLiteral("此岗位信息已存在！");
        m.removeTexts = {"确认要删除 财务部 主管[王五] 这个会签环节？"};
        m.arrowsAtEnds = false;
        out << m;
    }
    {
        using W = budget::Frm预算计划体系设置;
        Member m;
        m.name = QStringLiteral("计划审批路径设置");
        // The system clicked in the systems list, its steps listed on the path tab.
        m.open = loaded<W>([](W* w) { clickCell(w->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName); });
        m.click = [](QWidget* w, int row) {
            clickCell(as<W>(w)->planPath->MSFlexGrid4, row, budget::PlanPathPanel::StepDepartment);
        };
        m.keyDown = [](QWidget* w) { pressKey(as<W>(w)->planPath->MSFlexGrid4, Qt::Key_Down); };
        m.listed = [](QWidget* w) {
            QStringList out;
            const platform::FlexGrid* g = as<W>(w)->planPath->MSFlexGrid4;
            for (int r = 1; r < g->rows(); ++r)
                out << g->textMatrix(r, budget::PlanPathPanel::StepPostCode);
            return out;
        };
        m.startAdd = [](QWidget* w) {
            as<W>(w)->planPath->Command33->click();
            return as<W>(w)->planPath->Text5->text();
        };
        m.numberBox = [](QWidget* w) { return as<W>(w)->planPath->Text5->text(); };
        m.dropDown = [](QWidget*) {}; // two drop-down lists
        m.pickAndSave = [](QWidget* w) {
            budget::PlanPathPanel* p = as<W>(w)->planPath;
            chooseEntry(p->Combo10, p->Combo10->findText("1 总部"));
            chooseEntry(p->Combo11, p->Combo11->findText("P2 出纳"));
            p->Command35->click();
        };
        m.remove = [](QWidget* w) { as<W>(w)->planPath->Command34->click(); };
        m.arrow = [](QWidget* w, bool down) -> QAbstractButton* { return as<W>(w)->planPath->Command32[down ? 1 : 0]; };
        m.shown = [](QWidget* w) { return platform::KeyedTree::codeOf(as<W>(w)->planPath->Combo11->currentText()); };
        m.stored = "SELECT 岗位编号 || ':' || 环节序号 FROM 预算审核路径设置 ORDER BY ID";
        m.countOfPost = "SELECT COUNT(*) FROM [预算审核路径设置] WHERE [岗位编号] = ?";
        m.deleteOfPost = "DELETE FROM [预算审核路径设置] WHERE [岗位编号] = ?";
        m.numberOfPost = "UPDATE [预算审核路径设置] SET [环节序号] = ? WHERE [岗位编号] = ?";
        m.otherAdds = "INSERT INTO 预算审核路径设置 (体系ID, 部门编号, 岗位编号, 环节序号, 起始日期) "
                      "VALUES (1, ?, ?, ?, '2025-01-02')";
        m.deletePath = "DELETE FROM 预算体系索引 WHERE ID = 1";
        m.removeTexts = {"是否要删除 2 财务部的设置？"};
        m.addEmpties = true;
        out << m;
    }
    for (Member& m : out)
        if (!m.move)
            m.move = [arrow = m.arrow](QWidget* w, bool down) { arrow(w, down)->click(); };
    return out;
}

struct Fixture : DataFixture {
    explicit Fixture(const Member& member) : DataFixture(stepPaths), m(member), w(member.open()) {}
    // The path changed by a statement before the window opens.
    Fixture(const Member& member, const QString& before, const QVariantList& values = {})
        : DataFixture([before, values](TestEnv& env) {
              stepPaths(env);
              env.exec(before, values);
          }),
          m(member), w(member.open())
    {
    }
    QStringList stored() const
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows(m.stored))
            out << r.value(0).toString();
        return out;
    }
    const Member m;
    std::shared_ptr<QWidget> w;
};

void addMembers()
{
    QTest::addColumn<int>("member");
    const QList<Member> all = members();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all.at(i).name)) << i;
}

Member memberOf(int i)
{
    return members().at(i);
}

// What another user does to the path: a step taken out, or steps renumbered.
enum class OtherChange { DeletePost, NumberPost };

// How the stored numbers differ from the list's count before an add.
enum class Unlisted {
    Gap,            // the last step at 4, no step at 3
    PostGone,       // the second step's post deleted: the step is stored, not listed
    DepartmentGone, // the second step's department deleted, likewise
    AtTheNumber,    // the last step's department deleted: it holds the number proposed
};

// Who else writes while the step is added.
enum class Meanwhile { Nobody, BeforeSave, AsSaveBegins };

// Another user's step of post P1 of 总部, at the number.
QVariantList othersP1(int number)
{
    return {"1", "P1", number};
}

// 新增 and the department drop-down, another user's statement (before 保存,
// or the moment the save's transaction begins), then the post picked and
// the step saved; whether the statement ran as the save began.
bool addWhileAnotherWrites(const Fixture& f, bool asSaveBegins, const QString& sql, const QVariantList& values = {})
{
    f.m.startAdd(f.w.get());
    f.m.dropDown(f.w.get());
    OtherUser other(f.env.databaseFile());
    if (asSaveBegins)
        other.execWhenProgramStarts("BEGIN IMMEDIATE", sql, values);
    else
        other.exec(sql, values);
    f.m.pickAndSave(f.w.get());
    return other.interposed();
}

// A row per member and moment of another user's write; where the number is
// typed (written without a check, in no transaction) the moment as the save
// begins only when asked for.
void addMembersAndMoments(bool typedAsSaveBegins)
{
    QTest::addColumn<int>("member");
    QTest::addColumn<bool>("asSaveBegins");
    const QList<Member> all = members();
    for (int i = 0; i < all.size(); ++i) {
        QTest::addRow("%s: before 保存", qPrintable(all.at(i).name)) << i << false;
        if (typedAsSaveBegins || !all.at(i).numberTyped)
            QTest::addRow("%s: as the save begins", qPrintable(all.at(i).name)) << i << true;
    }
}

// Where a step of post P2 stands when P2 is added: stored before the path
// is listed, or by another user while the step is added; shown in the list,
// or not (its department gone).
enum class PostStep { Hidden, Listed, OthersHidden, OthersBeforeSave, OthersAsSaveBegins };

} // namespace

class TestStepPaths : public QObject {
    Q_OBJECT
private slots:
    void opensWithThePath_data() { addMembers(); }
    void opensWithThePath()
    {
        QFETCH(int, member);
        Fixture f(memberOf(member));
        QCOMPARE(f.m.listed(f.w.get()), QStringList({"P1", "P3", "P8"}));
        QCOMPARE(f.stored(), QStringList({"P1:1", "P3:2", "P8:3"}));
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
    }

    // 新增 proposes the next number; the department and its post come from
    // the drop-downs; the step goes in at the end.
    void addsThroughThePicker_data() { addMembers(); }
    void addsThroughThePicker()
    {
        QFETCH(int, member);
        Fixture f(memberOf(member));
        const QString proposed = f.m.startAdd(f.w.get());
        QVERIFY(proposed.isEmpty() || proposed == "4");
        f.m.dropDown(f.w.get());
        f.m.pickAndSave(f.w.get());
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
        QCOMPARE(f.stored(), QStringList({"P1:1", "P3:2", "P8:3", "P2:4"}));
        QCOMPARE(f.m.listed(f.w.get()), QStringList({"P1", "P3", "P8", "P2"}));
        if (!f.m.keyChooses)
            QCOMPARE(f.m.shown(f.w.get()), f.m.addEmpties ? QString() : QString("P2"));
    }

    // A delete asks where the member asks (No keeps the step), then takes the
    // step out and lowers the steps after it.
    void deleteAsksAndRenumbers_data() { addMembers(); }
    void deleteAsksAndRenumbers()
    {
        QFETCH(int, member);
        Fixture f(memberOf(member));
        f.m.click(f.w.get(), 2);
        if (!f.m.removeTexts.isEmpty()) {
            f.ui.answers.enqueue(Answer::No);
            f.m.remove(f.w.get());
            QCOMPARE(f.ui.texts(), QStringList{f.m.removeTexts.first()});
            QCOMPARE(f.stored().size(), 3);
            f.ui.clear();
        }
        f.ui.answers.enqueue(Answer::Yes);
        f.m.remove(f.w.get());
        QCOMPARE(f.ui.texts(), f.m.removeTexts);
        QCOMPARE(f.stored(), QStringList({"P1:1", "P8:2"}));
        QCOMPARE(f.m.listed(f.w.get()), QStringList({"P1", "P8"}));
    }

    // ↑ and ↓ exchange the step shown with its neighbour, which stays shown.
    void moves_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("down");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        const QList<Member> all = members();
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s ↓", qPrintable(all.at(i).name))
                << i << true << QStringList{"P1:1", "P3:3", "P8:2"} << QStringList{"P1", "P8", "P3"};
            QTest::addRow("%s ↑", qPrintable(all.at(i).name))
                << i << false << QStringList{"P1:2", "P3:1", "P8:3"} << QStringList{"P3", "P1", "P8"};
        }
    }
    void moves()
    {
        QFETCH(int, member);
        QFETCH(bool, down);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        Fixture f(memberOf(member));
        f.m.click(f.w.get(), 2);
        f.m.move(f.w.get(), down);
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.m.listed(f.w.get()), listed);
        QCOMPARE(f.m.shown(f.w.get()), QString("P3"));
    }

    // At the ends: ↑ on the first step and ↓ on the last are enabled or not
    // by the member's rule; pressed, they write nothing.
    void arrowsAtTheEnds_data() { addMembers(); }
    void arrowsAtTheEnds()
    {
        QFETCH(int, member);
        Fixture f(memberOf(member));
        for (const bool down : {false, true}) {
            f.m.click(f.w.get(), down ? 3 : 1);
            QCOMPARE(f.m.arrow(f.w.get(), down)->isEnabled(), f.m.arrowsAtEnds);
            QVERIFY(f.m.arrow(f.w.get(), !down)->isEnabled());
            f.m.arrow(f.w.get(), down)->click();
            QCOMPARE(f.stored(), QStringList({"P1:1", "P3:2", "P8:3"}));
            QCOMPARE(f.m.listed(f.w.get()), QStringList({"P1", "P3", "P8"}));
        }
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
    }

    // A step clicked, then the arrow key: a grid's current row moves and the
    // editor still shows the step clicked; a list's key chooses the entry.
    // The delete takes the step shown.
    void keyboardMoveThenDelete_data() { addMembers(); }
    void keyboardMoveThenDelete()
    {
        QFETCH(int, member);
        Fixture f(memberOf(member));
        f.m.click(f.w.get(), 1);
        f.m.keyDown(f.w.get());
        const QString shown = f.m.shown(f.w.get());
        QCOMPARE(shown, f.m.keyChooses ? QString("P3") : QString("P1"));
        f.ui.answers.enqueue(Answer::Yes);
        f.m.remove(f.w.get());
        QStringList left{"P1", "P3", "P8"};
        left.removeAll(shown);
        QCOMPARE(f.m.listed(f.w.get()), left);
        QCOMPARE(f.value(f.m.countOfPost, {shown}).toInt(), 0);
    }

    // Another user changed the path after it was listed (took the neighbour
    // out, or put the last step first): a move by what the list shows is
    // refused with the stale box, the other user's change stays, and the
    // list shows the path as it now stands.
    void moveAfterAnotherUsersChange_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("change");                   // OtherChange
        QTest::addColumn<QList<QVariantList>>("values"); // each run of the statement
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        const QList<Member> all = members();
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s: neighbour deleted", qPrintable(all.at(i).name))
                << i << int(OtherChange::DeletePost) << QList<QVariantList>{{"P8"}} << QStringList{"P1:1", "P3:2"}
                << QStringList{"P1", "P3"};
            QTest::addRow("%s: re-ordered", qPrintable(all.at(i).name))
                << i << int(OtherChange::NumberPost) << QList<QVariantList>{{1, "P8"}, {2, "P1"}, {3, "P3"}}
                << QStringList{"P1:2", "P3:3", "P8:1"} << QStringList{"P8", "P1", "P3"};
        }
    }
    void moveAfterAnotherUsersChange()
    {
        QFETCH(int, member);
        QFETCH(int, change);
        QFETCH(QList<QVariantList>, values);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        Fixture f(memberOf(member));
        f.m.click(f.w.get(), 2);
        OtherUser other(f.env.databaseFile());
        const QString& statement =
            OtherChange(change) == OtherChange::DeletePost ? f.m.deleteOfPost : f.m.numberOfPost;
        for (const QVariantList& v : values)
            other.exec(statement, v);
        f.m.move(f.w.get(), true);
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.m.listed(f.w.get()), listed);
    }

    // Another user added a step at the number the new step is to take (before
    // 保存, or as the save's transaction begins): an editor that numbers the
    // new step after the steps listed refuses with the stale box, stores
    // nothing, and lists the steps as they now stand; where the number is
    // typed, two steps may share it.
    void addAfterAnotherUsersAdd_data() { addMembersAndMoments(false); }
    void addAfterAnotherUsersAdd()
    {
        QFETCH(int, member);
        QFETCH(bool, asSaveBegins);
        Fixture f(memberOf(member));
        QCOMPARE(addWhileAnotherWrites(f, asSaveBegins, f.m.otherAdds, othersP1(4)), asSaveBegins);
        const QStringList others{"P1:1", "P3:2", "P8:3", "P1:4"};
        if (f.m.numberTyped) {
            QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
            QCOMPARE(f.stored(), others + QStringList{"P2:4"});
            return;
        }
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.stored(), others);
        QCOMPARE(f.m.listed(f.w.get()), QStringList({"P1", "P3", "P8", "P1"}));
        if (f.m.numberBox)
            QCOMPARE(f.m.numberBox(f.w.get()), QString("5"));
        // Picked and saved again, the step goes after the steps now listed.
        f.ui.clear();
        f.m.dropDown(f.w.get());
        f.m.pickAndSave(f.w.get());
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
        QCOMPARE(f.stored(), others + QStringList{"P2:5"});
        QCOMPARE(f.m.listed(f.w.get()), QStringList({"P1", "P3", "P8", "P1", "P2"}));
    }

    // The new step's number (the list's count + 1) is held by a step the
    // window read (after a gap in the numbers, or a step the list does not
    // show, its post or department deleted) or by a step the list does not
    // show: with nobody else writing, 保存 stores the step there, no box. Another user's step added at that
    // number (before 保存, or as the save begins) is refused with the stale
    // box and the list read again; picked and saved again, the step goes
    // after the steps now listed.
    void addsAtANumberReadOrUnlisted_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("unlisted");  // Unlisted
        QTest::addColumn<int>("meanwhile"); // Meanwhile
        const QList<Member> all = members();
        const QList<std::pair<Unlisted, const char*>> unlisted{{Unlisted::Gap, "a gap"},
                                                               {Unlisted::PostGone, "post gone"},
                                                               {Unlisted::DepartmentGone, "department gone"},
                                                               {Unlisted::AtTheNumber, "unlisted at the number"}};
        const QList<std::pair<Meanwhile, const char*>> meanwhile{{Meanwhile::Nobody, "alone"},
                                                                 {Meanwhile::BeforeSave, "another user before 保存"},
                                                                 {Meanwhile::AsSaveBegins, "another user as the save begins"}};
        for (int i = 0; i < all.size(); ++i) {
            // A number typed is written as typed, with no check.
            if (all.at(i).numberTyped)
                continue;
            for (const auto& [u, uName] : unlisted)
                for (const auto& [m, mName] : meanwhile)
                    QTest::addRow("%s: %s, %s", qPrintable(all.at(i).name), uName, mName) << i << int(u) << int(m);
        }
    }
    void addsAtANumberReadOrUnlisted()
    {
        QFETCH(int, member);
        QFETCH(int, unlisted);
        QFETCH(int, meanwhile);
        const Member m = memberOf(member);
        const bool gap = Unlisted(unlisted) == Unlisted::Gap;
        QString before = m.numberOfPost;
        if (Unlisted(unlisted) == Unlisted::PostGone)
            before = "DELETE FROM 岗位信息new WHERE 岗位代号 = 'P3'";
        else if (Unlisted(unlisted) == Unlisted::DepartmentGone)
            before = "DELETE FROM 职能部门new WHERE 职能部门编号 = '11'";
        else if (Unlisted(unlisted) == Unlisted::AtTheNumber)
            before = "DELETE FROM 职能部门new WHERE 职能部门编号 = '2'";
        Fixture f(m, before, gap ? QVariantList{4, "P8"} : QVariantList{});
        // The number proposed, and what is stored and listed before the add.
        const int number = gap ? 4 : 3;
        QStringList stored{"P1:1", "P3:2", gap ? "P8:4" : "P8:3"};
        QStringList listed = gap ? QStringList{"P1", "P3", "P8"}
            : Unlisted(unlisted) == Unlisted::AtTheNumber ? QStringList{"P1", "P3"}
                                                          : QStringList{"P1", "P8"};
        QCOMPARE(f.m.listed(f.w.get()), listed);
        const QString proposed = f.m.startAdd(f.w.get());
        QVERIFY(proposed.isEmpty() || proposed == QString::number(number));
        f.m.dropDown(f.w.get());
        OtherUser other(f.env.databaseFile());
        if (Meanwhile(meanwhile) == Meanwhile::AsSaveBegins)
            other.execWhenProgramStarts("BEGIN IMMEDIATE", f.m.otherAdds, othersP1(number));
        else if (Meanwhile(meanwhile) == Meanwhile::BeforeSave)
            other.exec(f.m.otherAdds, othersP1(number));
        f.m.pickAndSave(f.w.get());
        QCOMPARE(other.interposed(), Meanwhile(meanwhile) == Meanwhile::AsSaveBegins);
        if (Meanwhile(meanwhile) == Meanwhile::Nobody) {
            QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
            QCOMPARE(f.stored(), stored + QStringList{"P2:" + QString::number(number)});
            QCOMPARE(f.m.listed(f.w.get()), listed + QStringList{"P2"});
            return;
        }
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        stored << "P1:" + QString::number(number);
        listed << "P1";
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.m.listed(f.w.get()), listed);
        if (f.m.numberBox)
            QCOMPARE(f.m.numberBox(f.w.get()), QString::number(number + 1));
        f.ui.clear();
        f.m.dropDown(f.w.get());
        f.m.pickAndSave(f.w.get());
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
        QCOMPARE(f.stored(), stored + QStringList{"P2:" + QString::number(number + 1)});
        QCOMPARE(f.m.listed(f.w.get()), listed + QStringList{"P2"});
    }

    // Another user deleted the path itself after 新增 (before 保存, or as
    // the save begins): the step is refused with the stale box and nothing
    // is stored under a path that is gone.
    void addUnderADeletedPath_data() { addMembersAndMoments(true); }
    void addUnderADeletedPath()
    {
        QFETCH(int, member);
        QFETCH(bool, asSaveBegins);
        Fixture f(memberOf(member));
        QCOMPARE(addWhileAnotherWrites(f, asSaveBegins, f.m.deletePath), asSaveBegins);
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.stored(), QStringList({"P1:1", "P3:2", "P8:3"}));
    }

    // A path that names each post once: a step of the post the list does
    // not show (its department gone) never blocks the post, the new step is
    // stored beside it with no box; one the list shows (read, or added by
    // another user before 保存 or as the save begins) is refused with the
    // member's box, nothing of the new step stored, and the list shows the
    // path as it now stands.
    void addsAPostOnce_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("where"); // PostStep
        const QList<Member> all = members();
        const QList<std::pair<PostStep, const char*>> where{
            {PostStep::Hidden, "hidden step of the post"},
            {PostStep::Listed, "listed step of the post"},
            {PostStep::OthersHidden, "another user's hidden step of the post"},
            {PostStep::OthersBeforeSave, "another user's step of the post before 保存"},
            {PostStep::OthersAsSaveBegins, "another user's step of the post as the save begins"}};
        for (int i = 0; i < all.size(); ++i)
            if (!all.at(i).postListed.isEmpty())
                for (const auto& [w, name] : where)
                    QTest::addRow("%s: %s", qPrintable(all.at(i).name), name) << i << int(w);
    }
    void addsAPostOnce()
    {
        QFETCH(int, member);
        QFETCH(int, where);
        const Member m = memberOf(member);
        const PostStep at = PostStep(where);
        // 99: a department nobody has; the step of P2 stands at 5, past the new one.
        const QVariantList hidden{"99", "P2", 5};
        const QVariantList listed{"1", "P2", 4};
        const bool before = at == PostStep::Hidden || at == PostStep::Listed;
        const auto made = before ? std::make_unique<Fixture>(m, m.otherAdds, at == PostStep::Hidden ? hidden : listed)
                                 : std::make_unique<Fixture>(m);
        Fixture& f = *made;
        QStringList stored{"P1:1", "P3:2", "P8:3"};
        QStringList shown{"P1", "P3", "P8"};
        if (at == PostStep::Hidden)
            stored << "P2:5";
        if (at == PostStep::Listed) {
            stored << "P2:4";
            shown << "P2";
        }
        QCOMPARE(f.m.listed(f.w.get()), shown);
        if (before) {
            f.m.startAdd(f.w.get());
            f.m.dropDown(f.w.get());
            f.m.pickAndSave(f.w.get());
        } else {
            const bool asSaveBegins = at == PostStep::OthersAsSaveBegins;
            QCOMPARE(addWhileAnotherWrites(f, asSaveBegins, f.m.otherAdds,
                                           at == PostStep::OthersHidden ? hidden : listed),
                     asSaveBegins);
        }
        if (at == PostStep::OthersBeforeSave || at == PostStep::OthersAsSaveBegins) {
            stored << "P2:4";
            shown << "P2";
        } else if (at == PostStep::OthersHidden) {
            stored << "P2:5";
        }
        if (at == PostStep::Hidden || at == PostStep::OthersHidden) {
            QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
            QCOMPARE(f.stored(), stored + QStringList{"P2:4"});
            QCOMPARE(f.m.listed(f.w.get()), shown + QStringList{"P2"});
            return;
        }
        QCOMPARE(f.ui.texts(), QStringList{f.m.postListed});
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.m.listed(f.w.get()), shown);
    }

    // Pictures for a person to look at (TESSALY_SCREENSHOTS): a step
    // clicked, the arrow key, ↑, then 新增 with the department drop-down.
    void looks_data() { addMembers(); }
    void looks()
    {
        QFETCH(int, member);
        Fixture f(memberOf(member));
        const QString name = "step_path_" + QString::number(member);
        f.m.click(f.w.get(), 2);
        screenshot(f.w.get(), name + "_clicked");
        f.m.keyDown(f.w.get());
        screenshot(f.w.get(), name + "_down");
        f.m.arrow(f.w.get(), false)->click();
        screenshot(f.w.get(), name + "_up");
        f.m.startAdd(f.w.get());
        f.m.dropDown(f.w.get());
        screenshot(f.w.get(), name + "_add");
        QVERIFY(f.w->isVisible());
    }
};

QTEST_MAIN(TestStepPaths)
#include "tst_step_paths.moc"
