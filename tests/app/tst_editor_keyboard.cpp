// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes. A list box's keys choose
// as its clicks do: there the arrow key shows the entry it moves to; so do
// the keys of a grid that is itself the editor (the special rights).
#include "approval/bonus_window.h"
#include "approval/reimbursement_window.h"
#include "approval/sign_report_window.h"
#include "budget/adjustment_category_window.h"
#include "budget/budget_plan_window.h"
#include "charges/bill_type_window.h"
#include "charges/charge_item_window.h"
#include "charges/payment_method_window.h"
#include "charges/receipt_period_window.h"
#include "contracts/contract_type_window.h"
#include "contracts/countersign_steps_window.h"
#include "db/sql.h"
#include "documents/document_kind_departments_window.h"
#include "documents/document_type_window.h"
#include "documents/routing_editor.h"
#include "documents/seal_window.h"
#include "documents/urgency_levels_window.h"
#include "offices/housing_nature_window.h"
#include "invoicing/parking_identifier_window.h"
#include "invoicing/tax_items_window.h"
#include "invoicing/tax_key_window.h"
#include "offices/office_window.h"
#include "organisation/special_rights_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/program_folder.h"
#include "subjects/category_window.h"
#include "subjects/subject_picker_window.h"
#include "suppliers/supplier_category_window.h"
#include "suppliers/supplier_window.h"
#include "support/grid_editors.h"
#include "support/office_data.h"
#include "support/organisation_data.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"
#include "vouchers/voucher_format_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <memory>
#include <type_traits>

using namespace testing;

namespace {

// One editor window of the table.
struct EditorCase {
    // Also names the test data row, encoded as UTF-8 in table().
    QString name;
    // Each case either keeps demoData or replaces it. A replacement either builds a small data set
    // of its own or calls demoData first and adds rows to it.
    Seed seed = demoData;
    // opener<W>() constructs and calls load(). Windows normally opened by another window are given
    // a handOver instead, and some pick a combo entry before returning.
    std::function<std::shared_ptr<QWidget>()> open; // created and loaded
    // Only one of grid, list and tree is set per case. Opened asks them in the order tree, list,
    // grid, and the helpers use whichever one is non-null.
    std::function<platform::FlexGrid*(QWidget*)> grid;
    // A list box in place of the grid (row counts from 0): its keys choose as
    // a click does, so the arrow key shows the entry it moves to, 保存/删除
    // act on that one, and in 新增 mode the key ends the new record unsaved.
    std::function<QListView*(QWidget*)> list;
    // A tree in place of the grid (row: the node's place, depth first, from
    // 0): its keys choose as a click does, as a list box's do.
    std::function<platform::KeyedTree*(QWidget*)> tree;
    // What the user does first, once the window is open (a route before its
    // steps, a class, a type before its kinds); none by default.
    std::function<void(QWidget*)> prepare;
    // After Key_Down every test expects the current row to be row + 1, so the seed must hold a
    // record below the clicked one. For a list or tree the count starts at 0.
    int row = 1; // the data row clicked; the arrow key moves below it
    // Cases that edit in the cells set this to a named column, so the click lands on the cell that
    // is edited.
    int col = 1;
    // Called after the arrow key. It must write the record the editor shows, not the grid's
    // current row. In the new-record test the same call stores the new record.
    std::function<void(QWidget*)> save;
    // An empty function makes the delete test skip this case.
    std::function<void(QWidget*)> remove;
    // 新增 with the boxes filled for a new record; empty: the window adds no record here.
    std::function<void(QWidget*)> add;
    // Pressed after add() and before save(). Cases whose new record sits at the end of the grid
    // press Key_Up, because below it there is no row.
    int addKey = Qt::Key_Down; // the arrow key pressed in 新增 mode
    // A grid that is itself the editor: its keys choose a row as a click
    // does, as a list box's do; a new row left by a key stays listed unsaved.
    bool keysChoose = false;
    // The boxes a save shows when it succeeded (a window that reports its saves).
    QStringList saved;
    // The boxes the new-record test expects after its save, compared as a whole list. Empty means
    // no box at all.
    QStringList added;
    // The stored rows compared, one query per table (every column by default).
    QStringList snapshot;
    // The same around a delete that legitimately changes other rows too (the
    // later steps renumbered); empty: snapshot.
    QStringList removeSnapshot;
    // Compared with the first box text. ui.texts().value(0) is an empty QString when nothing was
    // asked, so an empty question here matches a window that deletes without asking.
    QString question; // the delete question for the clicked row
    // Checked as a substring of the single stored row that disappears. It is chosen to occur only
    // in the clicked record's row.
    QString removed;  // a text of the clicked record's stored row
};

// Returns a factory rather than a window, so each test opens a fresh window after its DataFixture
// has seeded the database.
template <class W>
std::function<std::shared_ptr<QWidget>()> opener()
{
    return [] {
        // make_shared<W> keeps W's deleter after the cast to QWidget, so the window is destroyed
        // as a W.
        auto w = std::make_shared<W>();
        w->load();
        return std::static_pointer_cast<QWidget>(w);
    };
}

// Gives null if the widget is not a W. Each case's lambdas use the same W as its opener, so the
// cast matches.
template <class W>
W* as(QWidget* w)
{
    return dynamic_cast<W*>(w);
}

// A file to upload, in the program folder of the test.
QString sampleFile()
{
    // Rewritten with the same content on each call. The path is returned even when the file could
    // not be opened.
    const QString path = QDir(platform::programFolder()).filePath(QStringLiteral("sample.txt"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("sample");
    return path;
}

// The demo register with a second template for the kind GW01.
void twoTemplates(TestEnv& env)
{
    demoData(env);
    // The kind is found by 文件编号 through a subquery, so the template joins the GW01 kind whatever
    // ID the demo data gave it.
    env.exec("INSERT INTO XZ文件附件模板 (行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) "
             "VALUES ((SELECT ID FROM XZ文件名称 WHERE 文件编号 = 'GW01'), 'GW01', '会议纪要范本', 'doc', X'3031')");
}

// Built afresh on every call. The data rows carry only an index, so table() and each test function
// depend on cases() yielding the same order each time.
QList<EditorCase> cases()
{
    // Cases are appended in a fixed order; an index in the data table refers to a position here.
    QList<EditorCase> out;
    {
        using W = charges::frm票据类型设置;
        // The snapshot takes every column, so any write at all to the table, even a changed
        // timestamp, counts as a change in the save test.
        EditorCase c;
        c.name = QStringLiteral("票据类型设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            as<W>(w)->Text1->setText(QStringLiteral("09"));
            as<W>(w)->Text2->setText(QStringLiteral("新票据"));
            as<W>(w)->Text4->setText(QStringLiteral("10"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [票据类型]")};
        c.question = QStringLiteral("是否确认要删除01?");
        c.removed = QStringLiteral("增值税普通发票");
        out << c;
    }
    {
        using W = vouchers::frm自定义凭证格式;
        EditorCase c;
        c.name = QStringLiteral("自定义凭证格式设置 lines");
        // Only the format and its three lines are seeded, without demoData. The lines differ only
        // in Y (11, 22, 33); X1 10 and X2 50 are shared.
        c.seed = [](TestEnv& env) {
            env.exec("INSERT INTO 凭证自定义格式 (格式代号, 格式名称, 高, 宽) VALUES ('CWPZ', '财务凭证', 297, 210)");
            for (int y : {11, 22, 33})
                env.exec("INSERT INTO 凭证自定义格式线 (格式ID, X1, Y1, X2, Y2, W) VALUES (1, 10, ?, 50, ?, 1)", {y, y});
        };
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command13->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.add = [](QWidget* w) { as<W>(w)->Command1->click(); };
        c.snapshot = {QStringLiteral("SELECT * FROM [凭证自定义格式线]")};
        c.question = QStringLiteral("确认要删除第【1】条线段？");
        // Taken from the clicked line's Y value, 11, bounded by separators. Every line holds 10
        // and 50, so an X value would match all three rows.
        c.removed = QStringLiteral("|11|");
        out << c;
    }
    {
        using W = approval::frm报销审批路径设置;
        EditorCase c;
        c.name = QStringLiteral("报销审批路径设置 routes");
        // A route without steps, listed third (category 01 after BX01, BX02).
        c.seed = [](TestEnv& env) {
            demoData(env);
            env.exec("INSERT INTO 报销审批路径设置 (审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, "
                     "金额下限, 金额上限, 本部门主管审批, 起始日期, 备注) "
                     "VALUES ('BX04', '职能部门差旅费', '01', '差旅费', 0, 5000, 0, '2024-01-01', '')");
        };
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        // BX04 is the third route listed. After the arrow key the current row is 4, while the
        // editor still shows BX04.
        c.row = 3;
        c.save = [](QWidget* w) { as<W>(w)->comSave->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->comDel->click(); };
        c.add = [](QWidget* w) {
            W* r = as<W>(w);
            r->comAdd->click();
            r->Text1[0]->setText(QStringLiteral("BX09"));
            r->Text1[1]->setText(QStringLiteral("新路径"));
            r->Text1[2]->setText(QStringLiteral("0"));
            r->Text1[3]->setText(QStringLiteral("100"));
            r->cobLB->setCurrentIndex(0);
            r->cobBX->setCurrentIndex(0);
        };
        // A save stamps 起始日期, CzyDH and updatedate.
        c.snapshot = {QStringLiteral("SELECT ID, 审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, 金额下限, "
                                     "金额上限, 本部门主管审批, 层次, 备注, 终止日期 FROM [报销审批路径设置]")};
        c.question = QStringLiteral("是否要删除  路径代号=BX04的信息？");
        c.removed = QStringLiteral("职能部门差旅费");
        out << c;
    }
    {
        using W = approval::frm报销审批路径设置;
        EditorCase c;
        c.name = QStringLiteral("报销审批路径设置 steps");
        c.open = opener<W>();
        // Clicking a route loads its steps into the second grid, which this case then drives. The
        // steps grid is empty until a route is clicked.
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->MSFlexGrid1, 1, 1); }; // BX01: steps 1 and 2
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->comSSave->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->comSDel->click(); };
        c.add = [](QWidget* w) {
            W* r = as<W>(w);
            r->comSAdd->click();
            r->TreeView1_NodeClick(r->TreeView1->node(QStringLiteral("$1")));
        };
        c.snapshot = {QStringLiteral("SELECT ID, 报销审批ID, 审批环节序号, 层次, 部门代号, 岗位代号, 备注, 终止日期 "
                                     "FROM [报销审批路径]")};
        // The step number is left out because a delete renumbers the later steps. With steps 1 and
        // 2, deleting step 1 turns step 2 into step 1. If the number were compared, both rows
        // would look gone and the count of one would fail.
        c.removeSnapshot = {QStringLiteral("SELECT ID, 报销审批ID, 层次, 部门代号, 岗位代号, 备注, 终止日期 "
                                           "FROM [报销审批路径]")};
        c.question = QStringLiteral("是否要删除  环节=1的信息？");
        c.removed = QStringLiteral("部门审核");
        out << c;
    }
    {
        using W = approval::frm奖金类审批流程设置;
        EditorCase c;
        c.name = QStringLiteral("奖金类审批流程设置 flows");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        // Row 2 is clicked so that the arrow key lands on row 3, a different flow, JL-000002. A
        // save of the wrong flow would then change another record.
        c.row = 2; // JL-000001's second department; below it JL-000002
        // 编辑提交部门, then 保存 with the ticks as they come.
        c.save = [](QWidget* w) {
            as<W>(w)->Command7->click();
            as<W>(w)->Command9->click();
        };
        // The flows case has no add, so the new-record test skips it.
        c.remove = [](QWidget* w) { as<W>(w)->Command5->click(); };
        c.snapshot = {QStringLiteral("SELECT ID, 编号, 提交部门, 流水号 FROM [奖金类审批流程设置]")};
        c.question = QStringLiteral("确认要删除第 JL-000001 个审批流程？ ");
        c.removed = QStringLiteral("JL-000001");
        out << c;
    }
    {
        using W = approval::frm奖金类审批流程设置;
        EditorCase c;
        c.name = QStringLiteral("奖金类审批流程设置 steps");
        c.open = opener<W>();
        // Row 3 of the flows grid is JL-000002, whose three steps fill the second grid. The click
        // at row 1 and the key to row 2 both stay within that flow.
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->MSFlexGrid1, 3, 1); }; // JL-000002: three steps
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* b = as<W>(w);
            b->Command6->click();
            b->Text1[0]->setText(QStringLiteral("1 公司总部"));
            b->Text1[1]->setText(QStringLiteral("G001"));
        };
        c.snapshot = {QStringLiteral("SELECT ID, 编号, 序, 部门, 岗位 FROM [奖金类审批流程详细]")};
        // As with the route steps, the step order 序 is left out because a delete lowers the later
        // steps.
        c.removeSnapshot = {QStringLiteral("SELECT ID, 编号, 部门, 岗位 FROM [奖金类审批流程详细]")};
        c.question = QStringLiteral("确认要删除第 1 个审批环节？ ");
        c.removed = QStringLiteral("G005");
        out << c;
    }
    {
        // The flows of a type: the type is chosen first.
        using W = approval::frm签报流程设置;
        EditorCase c;
        c.name = QStringLiteral("签报流程设置");
        c.open = [] {
            auto w = std::make_shared<W>();
            w->load();
            // Picking the text sets the index, and Combo1_Click is then called to run the window's
            // own handler, which fills the grid for that type.
            w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("减免签报")));
            w->Combo1_Click();
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command6->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command9->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command7->click();
            as<W>(w)->Text1->setText(QStringLiteral("JM09"));
            as<W>(w)->Text2->setText(QStringLiteral("新减免审批"));
            as<W>(w)->Combo2->setCurrentIndex(0);
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [签报流程]")};
        c.question = QStringLiteral("确认要删除 “JM01 管理处减免审批” 的审批路径？");
        c.removed = QStringLiteral("管理处减免审批");
        out << c;
    }
    {
        // Categories edited in their cells: 保存类别 and 终止类别 act on the
        // grid's current row, where the arrow key left it; a terminated
        // category leaves the live ones.
        using W = subjects::frm会计科目类别设置;
        EditorCase c;
        c.name = QStringLiteral("费用类别设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColName;
        // 保存类别 and 终止类别 are plain methods of the window, not buttons, so the case calls them
        // directly.
        c.save = [](QWidget* w) { as<W>(w)->保存类别(); };
        c.remove = [](QWidget* w) { as<W>(w)->终止类别(); };
        c.add = [](QWidget* w) {
            platform::FlexGrid* grid = as<W>(w)->MSFlexGrid1;
            // The last grid row is the blank one for a new category. Typing into its name cell
            // starts the new record.
            clickCell(grid, grid->rows() - 1, W::ColName);
            // A failure here returns from the lambda only; QTest still records it and the test
            // fails.
            QVERIFY(typeIntoEditor(grid, QStringLiteral("会议费")));
        };
        // Only live categories are compared. A termination drops the row from this query, so it
        // counts as the one row gone in the delete test.
        c.snapshot = {QStringLiteral("SELECT * FROM [科目类别] WHERE 终止 = 0")};
        c.question = QStringLiteral("确认要终止差旅费这个类别?");
        c.removed = QStringLiteral("差旅费");
        out << c;
    }
    {
        // 新增 is the blank row last in the grid; a subject comes from the drop-down tree.
        const auto chargeItemCase = [](auto* type, const QString& name) {
            using W = std::remove_pointer_t<decltype(type)>;
            EditorCase c;
            c.name = name;
            c.open = opener<W>();
            c.grid = [](QWidget* w) { return as<W>(w)->Grid1; };
            c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
            c.remove = [](QWidget* w) { as<W>(w)->Command2->click(); };
            c.add = [](QWidget* w) {
                W* e = as<W>(w);
                // Clicking the blank row puts the editor into 新增 for that row.
                clickCell(e->Grid1, e->blankRow(), 1);
                // A code is typed only when the window left the code box empty.
                if (e->Text1_0_->text().isEmpty())
                    e->Text1_0_->setText(QStringLiteral("20"));
                e->Text1_1_->setText(QStringLiteral("新项目"));
                e->Text3->setText(QStringLiteral("新项目"));
                // Opens the subject tree. Selecting node $1001 and double-clicking it puts that
                // subject into the new item.
                e->Command5->click();
                e->TreeView1->selectNode(e->TreeView1->node(QStringLiteral("$1001")));
                e->TreeView1_DblClick();
            };
            // The code and name are given per window after the shared setup, because the two
            // windows differ in which row is clicked and what the delete asks.
            c.addKey = Qt::Key_Up; // from the blank row onto the last item
            c.snapshot = {QStringLiteral("SELECT * FROM [SetupSFXM]")};
            return c;
        };
        EditorCase charges = chargeItemCase(static_cast<charges::frm收费项目设置*>(nullptr),
                                            QStringLiteral("收费项目设置"));
        charges.row = 3; // 10 物业管理费; below it 11 停车费
        charges.question = QStringLiteral("您确定要删除【物业管理费】收费项目吗？");
        // The code, name and an empty next column of the stored row, so the match is the whole
        // leading fields of item 10, not any row that mentions the fee.
        charges.removed = QStringLiteral("10|物业管理费|");
        out << charges;
        EditorCase deposits = chargeItemCase(static_cast<charges::frm押金项目设置*>(nullptr),
                                             QStringLiteral("押金项目设置"));
        deposits.row = 1; // 01 押金; below it 02 装修押金
        deposits.question = QStringLiteral("您确定要删除【01】押金项目吗？");
        deposits.removed = QStringLiteral("01|押金|");
        out << deposits;
    }
    {
        using W = charges::frm收费方式设置;
        EditorCase c;
        c.name = QStringLiteral("收费方式设置");
        c.open = opener<W>();
        // This window's editor grid is MSFlexGrid2, not the first grid.
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            as<W>(w)->Text1[0]->setText(QStringLiteral("支票"));
        };
        // A change stores an empty remark as ''.
        c.snapshot = {QStringLiteral("SELECT ID, 收款方式, 手续费, 费率, 对应科目, COALESCE(备注, '') AS 备注 "
                                     "FROM [收款方式列表]")};
        // This window reports each save, so the save test expects this box even though nothing
        // stored changes.
        c.saved = QStringList{QStringLiteral("修改成功")};
        c.added = QStringList{QStringLiteral("新增成功")};
        c.question = QStringLiteral("确定要删除现金");
        c.removed = QStringLiteral("现金");
        out << c;
    }
    {
        using W = charges::frm收款年月性质对应科目设置;
        EditorCase c;
        c.name = QStringLiteral("收款年月性质对应科目设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.prepare = [](QWidget* w) {
            // The nature 日常收费 is chosen and its click handler run, so the grid lists the subjects
            // for that nature before the row is clicked.
            as<W>(w)->Combo2->setCurrentIndex(as<W>(w)->Combo2->findText(QStringLiteral("日常收费")));
            as<W>(w)->Combo2_Click();
        };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* e = as<W>(w);
            e->Command1->click();
            // The charge item is chosen by its data, code 10, and Option1[2] picks the year
            // option. Together with the subject they make the new row.
            e->Combo1->setCurrentIndex(e->Combo1->findData(QStringLiteral("10")));
            e->Option1[2]->setChecked(true);
            e->Text1[0]->setText(QStringLiteral("600101"));
            e->Text1[1]->setText(QStringLiteral("物业管理费收入"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [收款年月性质对应科目设置]")};
        c.question = QStringLiteral("确定要删除“物业管理费 收历年”的对应科目？");
        // Item 10, its name, the option text and the subject, so only the clicked mapping matches.
        c.removed = QStringLiteral("10|物业管理费|收历年|112201");
        out << c;
    }
    {
        using W = contracts::frm合同类型设置;
        EditorCase c;
        c.name = QStringLiteral("合同类型设置");
        // Every type with a subject (确定 asks for none) and a flag of its own.
        c.seed = [](TestEnv& env) {
            addSubject(env, {"6601", "办公费"});
            env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) VALUES "
                     "('T1', '销售合同', '收款合同', '6601', '销', 0), ('T2', '采购合同', '付款合同', '6601', '采', 1), "
                     "('T3', '租赁合同', '其他', '6601', '租', 1)");
        };
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColName;
        c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* t = as<W>(w);
            t->Command2->click();
            t->Text1->setText(QStringLiteral("T9"));
            t->Text2->setText(QStringLiteral("新合同"));
            t->Combo1->setCurrentIndex(0);
            // Fills the subject box as the subject picker would, with the shown text, code and
            // name.
            subjects::showPicked(t->Text3, QStringLiteral("6601 办公费"), QStringLiteral("6601"), QStringLiteral("办公费"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [合同类型]")};
        c.question = QStringLiteral("确定要删除合同类型“T1 销售合同”吗？");
        c.removed = QStringLiteral("销售合同");
        out << c;
    }
    {
        using W = contracts::frm合同会签路径详细设置;
        EditorCase c;
        c.name = QStringLiteral("合同会签路径详细设置");
        // A small organisation with path A1 of three steps, the first two in department 1 (posts
        // P1 and P2) and the third in 11.
        c.seed = [](TestEnv& env) {
            loadSmallOrganisation(env);
            env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
                     "VALUES ('A1', '逐级路径', 'HT', 0, 0, 1)");
            env.exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) VALUES "
                     "('A1', '1', 'P1', 1, 1), ('A1', '1', 'P2', 0, 2), ('A1', '11', 'P3', 0, 3)");
        };
        // Opened by the path list for path A1, step by step.
        c.open = [] {
            auto w = std::make_shared<W>();
            // No load() is called. The window is opened through handOver with the path, its type
            // and the caption, as the path list opens it.
            w->handOver({W::windowName(), QStringLiteral("A1"), QStringLiteral("逐级"),
                         QStringLiteral("编辑“A1 逐级路径”的详细路径")});
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.col = W::ColDepartment;
        c.save = [](QWidget* w) { as<W>(w)->Command9->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command8->click(); };
        c.add = [](QWidget* w) {
            W* s = as<W>(w);
            s->Command6->click();
            s->TreeView1->selectNode(s->TreeView1->node(QStringLiteral("$2")));
            s->TreeView1_DblClick();
            s->Combo5->setCurrentIndex(0);
        };
        // A delete renumbers the steps that follow: the step numbers are left out.
        c.snapshot = {QStringLiteral("SELECT ID, 路径编号, 部门编号, 岗位编号, 决策权 FROM [合同类型流转路径设置]")};
        c.question = QStringLiteral("确认要删除 总部 会计[张三] 这个会签环节？");
        // The post column of the first step, the clicked one. The arrow key moves to the P2 step,
        // which must survive.
        c.removed = QStringLiteral("|P1|");
        out << c;
    }
    {
        using W = documents::FrmXZ文件类型及名称设置;
        EditorCase c;
        c.name = QStringLiteral("文件类型及名称设置: types");
        c.open = opener<W>();
        // The window is made of panels. This case drives the types panel's own grid and buttons.
        c.grid = [](QWidget* w) { return as<W>(w)->types->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->types->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->types->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->types->Command1->click();
            as<W>(w)->types->Text1->setText(QStringLiteral("03"));
            as<W>(w)->types->Text2->setText(QStringLiteral("合同"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [XZ文件类型]")};
        // A type, a kind and a template are deleted without a question, so the first box text is
        // expected to be empty.
        c.question = QString(); // a type goes without a question
        c.removed = QStringLiteral("公文");
        out << c;
    }
    {
        using W = documents::FrmXZ文件类型及名称设置;
        EditorCase c;
        c.name = QStringLiteral("文件类型及名称设置: kinds");
        c.open = opener<W>();
        // Clicking the first type fills the kinds panel, whose grid this case drives.
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->types->MSFlexGrid1, 1, documents::DocumentTypesPanel::TypeName); };
        c.grid = [](QWidget* w) { return as<W>(w)->kinds->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->kinds->Command5->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->kinds->Command4->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->kinds->Command6->click();
            as<W>(w)->kinds->Text3->setText(QStringLiteral("GW09"));
            as<W>(w)->kinds->Text4->setText(QStringLiteral("新文件"));
        };
        // A save stamps the kind with today's date.
        c.snapshot = {QStringLiteral("SELECT ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, "
                                     "公用, 修改路径, 部门主管审批, 印章名称 FROM [XZ文件名称]")};
        c.question = QString();
        c.removed = QStringLiteral("会议通知");
        out << c;
    }
    {
        using W = documents::FrmXZ文件类型及名称设置;
        EditorCase c;
        c.name = QStringLiteral("文件类型及名称设置: attachment templates");
        // The second template gives the arrow key a row to move to below the first one.
        c.seed = twoTemplates;
        c.open = opener<W>();
        c.prepare = [](QWidget* w) {
            // Clicking the first type, then its first kind, fills the templates grid for that
            // kind.
            clickCell(as<W>(w)->types->MSFlexGrid1, 1, documents::DocumentTypesPanel::TypeName);
            clickCell(as<W>(w)->kinds->MSFlexGrid2, 1, documents::DocumentKindsPanel::KindName);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->templates->MSFlexGrid3; };
        c.save = [](QWidget* w) {
            // A save uploads the file named in Text5, so a real file is named first.
            as<W>(w)->templates->Text5->setText(sampleFile());
            as<W>(w)->templates->Command10->click();
        };
        c.remove = [](QWidget* w) { as<W>(w)->templates->Command9->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->templates->Command11->click();
            as<W>(w)->templates->Text6->setText(QStringLiteral("新范本"));
            as<W>(w)->templates->Combo1->setEditText(QStringLiteral("txt"));
            as<W>(w)->templates->Text5->setText(sampleFile());
        };
        // An upload writes the file, the user and the time.
        c.snapshot = {QStringLiteral("SELECT ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型 FROM [XZ文件附件模板]")};
        c.question = QString();
        c.removed = QStringLiteral("会议通知范本");
        out << c;
    }
    {
        using W = documents::frm文件类型的使用部门;
        EditorCase c;
        c.name = QStringLiteral("文件类型的使用部门");
        c.open = [] {
            auto w = std::make_shared<W>();
            // Opened for the kind XZ01 with its caption, through handOver instead of load(), as
            // the kind list opens it.
            w->handOver(shell::HandOver{W::windowName(), QStringLiteral("XZ01"), {}, QStringLiteral("费用请示")});
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* list = as<W>(w);
            list->Command1->click();
            list->Command5_Click();
            // The new department comes from the tree, as a user picks it: the drop-down button,
            // the node $1, then the confirming label.
            list->TreeView1->selectNode(list->TreeView1->node(QStringLiteral("$1")));
            list->Label3_Click(0);
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [文件使用部门设置]")};
        c.question = QStringLiteral("确认要删除 11 财务部 这个使用部门？");
        // The kind and the clicked row's department 11, the first row listed.
        c.removed = QStringLiteral("XZ01|11");
        out << c;
    }
    {
        // A multi-level path whose first two steps share step 1: a delete
        // renumbers nothing else.
        using W = documents::frmXZ文件默认流转路径设置;
        EditorCase c;
        c.name = QStringLiteral("文件默认流转路径设置");
        // A multi-level path for kind K1. The first two steps are both step 1 (posts P1 and P2)
        // and the third is step 2, so the arrow key moves within step 1.
        c.seed = [](TestEnv& env) {
            loadSmallOrganisation(env);
            env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 流程类型, 修改路径, 部门主管审批) "
                     "VALUES ('K1', '请示', '多级', 0, 0)");
            const QString step = "INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, "
                                 "需要回复, 显示序号) VALUES ('K1', ?, ?, ?, 0, ?, ?)";
            env.exec(step, {"1", "P1", 1, 1, 1});
            env.exec(step, {"1", "P2", 1, 0, 2});
            env.exec(step, {"11", "P3", 2, 0, 3});
        };
        c.open = [] {
            auto w = std::make_shared<W>();
            // The kind, the flag "0" and the caption are handed over as the kind window passes
            // them.
            w->handOver(shell::HandOver{W::windowName(), "K1", "0", "K1 请示  多级流转"});
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command9->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command8->click(); };
        c.add = [](QWidget* w) {
            W* r = as<W>(w);
            r->Command6->click();
            // Department $2 is opened first so its post node GP8 exists to be selected and
            // confirmed.
            r->TreeView1_NodeClick(r->TreeView1->node("$2"));
            r->TreeView1->selectNode(r->TreeView1->node("GP8"));
            r->TreeView1_DblClick();
            r->Text3->setText(QStringLiteral("5"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [XZ文件默认流转路径设置]")};
        c.question = QStringLiteral("您确定要删除流转路径【1 总部 P1 会计】吗？");
        c.removed = QStringLiteral("|P1|");
        out << c;
    }
    {
        // A seal is retired, never deleted: 终止使用 takes it off the live seals.
        using W = documents::frm印章设置;
        EditorCase c;
        c.name = QStringLiteral("印章设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command6->click(); };
        // 终止使用 asks the question, the reason is typed, and Command13 confirms it. The seal is
        // stamped, not deleted, which the live-seal snapshot counts as one row gone.
        c.remove = [](QWidget* w) {
            as<W>(w)->Command7->click();
            as<W>(w)->Text11->setPlainText(QStringLiteral("遗失"));
            as<W>(w)->Command13->click();
        };
        c.add = [](QWidget* w) {
            W* s = as<W>(w);
            s->Command5->click();
            s->Text2->setText(QStringLiteral("合同章"));
            s->Text3->setText(QStringLiteral("4"));
            s->Text4->setText(QStringLiteral("4"));
            s->Command1->click();
            s->TreeView1->selectNode(s->TreeView1->node(QStringLiteral("$11")));
            s->Command10->click();
            s->List1->setCurrentRow(0);
            s->List1_Click();
            // A real bitmap is written into the window's picture folder, and its path is queued on
            // the fake UI. The file chooser opened by Label2_Click then returns that path.
            QDir().mkpath(W::pictureFolder());
            const QString picture = QDir(W::pictureFolder()).filePath(QStringLiteral("new.bmp"));
            QImage image(12, 12, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(picture, "BMP");
            // The reference cast throws if the platform UI is not the fake one. It always is under
            // DataFixture's tests here.
            dynamic_cast<FakeUi&>(platform::ui()).files.enqueue(picture);
            s->Label2_Click();
        };
        c.snapshot = {QStringLiteral("SELECT [编号], [名称], [高度], [宽度], [部门], [岗位] FROM [XZ印章设置] "
                                     "WHERE [作废日期] IS NULL")};
        c.question = QStringLiteral("是否要停止使用公司公章这个印章？");
        c.removed = QStringLiteral("公司公章");
        out << c;
    }
    {
        // Edited in the grid's cells: the level clicked is the one edited.
        using W = documents::frm文件紧急程度及处理时限设置;
        EditorCase c;
        c.name = QStringLiteral("文件紧急程度及处理时限设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColHours;
        c.save = [](QWidget* w) { as<W>(w)->Command4->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command5->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command3->click();
            // 新增 opens a cell editor in the new row. The level's name is typed straight into it.
            qobject_cast<QLineEdit*>(as<W>(w)->MSFlexGrid1->activeEditor())->setText(QStringLiteral("特别急"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [XZ紧急程度]")};
        c.question = QStringLiteral("是否要删除特急?");
        c.removed = QStringLiteral("特急");
        out << c;
    }
    {
        // The grid is the editor: a click or a key shows a row, its post
        // drop-down and a post picked there store it, 新增权限 adds a row at
        // the end.
        using W = organisation::frm专项权限设置;
        EditorCase c;
        c.name = QStringLiteral("专项权限设置");
        c.seed = [](TestEnv& env) {
            loadSmallOrganisation(env);
            // Three rows of 费用审核: department 1 with posts P1 and P2, and department 11 with P3.
            // The key from row 1 lands on 1/P2.
            for (const char* post : {"P1", "P2"})
                env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '1', ?)",
                         {QString::fromLatin1(post)});
            env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '11', 'P3')");
        };
        c.open = [] {
            auto w = std::make_shared<W>();
            w->load();
            w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("费用审核")));
            // The type is chosen and its handler run, so the grid lists the 费用审核 rows.
            w->Combo1_Click();
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColPost;
        // The post drop-down of the row shown, and a double-click on the post
        // it selects (the first one offered for a row without a post).
        c.save = [](QWidget* w) {
            W* x = as<W>(w);
            x->Command6_Click();
            // A row without a post leaves the list with no current entry, so the first one offered
            // is taken.
            if (!x->List1->currentItem() && x->List1->count() > 0)
                x->List1->setCurrentRow(0);
            x->List1_DblClick();
        };
        c.remove = [](QWidget* w) { as<W>(w)->Command7->click(); };
        c.add = [](QWidget* w) {
            W* x = as<W>(w);
            // 新增权限 adds a row. The department comes from the tree, node $2, confirmed by a
            // double-click.
            x->Command2->click();
            x->Command5_Click();
            x->TreeView1->selectNode(x->TreeView1->node(QStringLiteral("$2")));
            x->TreeView1_DblClick();
        };
        c.addKey = Qt::Key_Up;
        // The arrow key chooses, so the save test expects the highlight on row + 1, and the
        // new-record test expects no new stored row.
        c.keysChoose = true;
        c.snapshot = {QStringLiteral("SELECT * FROM [专项审核权限表]")};
        c.question = QStringLiteral("确认要删除？");
        // Because the key chose row 2, the delete must take 1/P2 and leave the clicked 1/P1 alone.
        c.removed = QStringLiteral("费用审核|1|P2"); // the row the key moved to
        out << c;
    }
    {
        // Edited in the grid's cells: the category clicked is the one 确定
        // writes. Categories are never deleted.
        using W = suppliers::frmKC供应商类别设置;
        EditorCase c;
        c.name = QStringLiteral("供应商类别设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        // There is no remove, so the delete test skips this case. There is no question either.
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            // 新增 opens a cell editor in which the new category code is typed.
            qobject_cast<QLineEdit*>(as<W>(w)->MSFlexGrid1->activeEditor())->setText(QStringLiteral("09"));
        };
        // The new category sits at the end, so the key that leaves it moves up.
        c.addKey = Qt::Key_Up;
        c.snapshot = {QStringLiteral("SELECT * FROM [供方类别]")};
        out << c;
    }
    {
        // The demo offices; a save stamps the office, so the stamps stay out of the snapshot.
        using W = offices::frm管理处设置;
        EditorCase c;
        c.name = QStringLiteral("管理项目设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->Grid6; };
        c.save = [](QWidget* w) { as<W>(w)->Command3D20->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3D22->click(); };
        c.add = [](QWidget* w) {
            W* x = as<W>(w);
            x->Command1->click();
            x->Text9[0]->setText(QStringLiteral("05"));
            x->Text9[1]->setText(QStringLiteral("新项目"));
            x->Text9[2]->setText(QStringLiteral("新路1号"));
            x->Text9[3]->setText(QStringLiteral("陈静"));
            // The department box takes the code and name together, as the window shows a picked
            // department.
            x->Text9[6]->setText(QStringLiteral("22 滨江大厦管理处"));
            x->Combo1->setCurrentIndex(1);
        };
        // Both a confirmation and a success box, in that order, for a change. The new-record flow
        // shows its own confirmation text.
        c.saved = {QStringLiteral("您确定要保存修改的管理项目吗？"), QStringLiteral("管理项目保存成功！")};
        c.added = {QStringLiteral("您确定要保存新增的管理项目吗？"), QStringLiteral("管理项目保存成功！")};
        // The office's stamps are not in this list, so only the fields a user edits are compared.
        c.snapshot = {QStringLiteral(
            "SELECT GYD_ID, GYD_DH, GYD_Name, GYD_Name_eng, GYD_fzrName, GYD_tel, GYD_wxtel, 对应部门代号, 传真, "
            "联系电话1, 联系电话2, 管理处基本情况, 办公地址, 办公地址_eng, 结帐差额基数, 单位名称, 开户银行, 银行账号, "
            "不动产地址, 不动产详细地址, 商用物业, 接口调用, 终止日期 FROM [设置管理处]")};
        c.question = QStringLiteral("您确定要删除【01 翠湖花园】管理项目吗？");
        c.removed = QStringLiteral("翠湖花园");
        out << c;
    }
    {
        // 确定 writes the supplier loaded; 终止, which asks nothing, ends it:
        // it leaves the live suppliers.
        using W = suppliers::frm供应商设置;
        EditorCase c;
        c.name = QStringLiteral("供应商设置");
        c.open = opener<W>();
        // The suppliers list is a panel. Its grid and buttons carry the editor.
        c.grid = [](QWidget* w) { return as<W>(w)->list->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->list->Command3->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->list->Command4->click(); };
        c.add = [](QWidget* w) {
            W* s = as<W>(w);
            s->list->Command1->click();
            s->list->Text1->setText(QStringLiteral("GYS009"));
            s->list->Text2->setText(QStringLiteral("新供应商"));
            s->list->Text3->setText(QStringLiteral("2024-01-01"));
        };
        // Only live suppliers are compared, so ending one, which sets 结束日期, counts as the row
        // gone.
        c.snapshot = {QStringLiteral("SELECT * FROM [供方信息] WHERE [结束日期] IS NULL")};
        // The supplier code of the clicked first row. 终止 asks nothing, so the question stays
        // empty.
        c.removed = QStringLiteral("GYS001");
        out << c;
    }
    {
        // The budget systems tab: 修改 changes the system chosen, 确定 adds
        // one while 新增 is on; 删除体系 asks nothing.
        using W = budget::Frm预算计划体系设置;
        EditorCase c;
        c.name = QStringLiteral("预算计划体系设置 systems");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->systems->MSFlexGrid1; };
        c.col = budget::BudgetSystemsPanel::SysName;
        c.save = [](QWidget* w) {
            budget::BudgetSystemsPanel* s = as<W>(w)->systems;
            (s->adding() ? s->Command3 : s->Command2)->click();
        };
        c.remove = [](QWidget* w) { as<W>(w)->systems->Command5->click(); };
        c.add = [](QWidget* w) {
            budget::BudgetSystemsPanel* s = as<W>(w)->systems;
            s->Command1->click();
            s->Text1[0]->setText(QStringLiteral("YS05"));
            s->Text1[1]->setText(QStringLiteral("新体系"));
            s->Combo1->setCurrentIndex(0);
        };
        c.snapshot = {QStringLiteral("SELECT ID, 体系编号, 体系名称, 预算计划字, 部门类别代号, 预算类型, 预算控制, 备注, "
                                     "起始日期, 终止日期, 利润计算公式, 利润计算对应科目, 平行审批 FROM [预算体系索引]")};
        // No question is set because 删除体系 asks nothing.
        c.removed = QStringLiteral("总部费用预算");
        out << c;
    }
    {
        // The plan path tab of the system clicked: 确定 writes the step
        // shown, 删除 asks and lowers the later steps.
        using W = budget::Frm预算计划体系设置;
        EditorCase c;
        c.name = QStringLiteral("预算计划体系设置 plan path");
        c.open = opener<W>();
        // The first system is clicked so the plan path grid lists its steps.
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName); };
        c.grid = [](QWidget* w) { return as<W>(w)->planPath->MSFlexGrid4; };
        c.col = budget::PlanPathPanel::StepDepartment;
        c.save = [](QWidget* w) { as<W>(w)->planPath->Command35->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->planPath->Command34->click(); };
        c.add = [](QWidget* w) {
            budget::PlanPathPanel* p = as<W>(w)->planPath;
            p->Command33->click();
            // chooseEntry picks the department as a user would, which fills the post combo. The
            // post is then set by its text.
            chooseEntry(p->Combo10, p->Combo10->findText(QStringLiteral("12 行政人事部")));
            p->Combo11->setCurrentIndex(p->Combo11->findText(QStringLiteral("G004 人事专员")));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [预算审核路径设置]")};
        // The remaining steps are compared without their step numbers, because a delete lowers the
        // later steps.
        c.removeSnapshot = {QStringLiteral("SELECT ID, 体系ID, 部门编号, 岗位编号, 起始日期, 备注 FROM [预算审核路径设置]")};
        c.question = QStringLiteral("是否要删除 1 财务部的设置？");
        c.removed = QStringLiteral("财务审核");
        out << c;
    }
    {
        using W = offices::frm房屋性质设置;
        EditorCase c;
        c.name = QStringLiteral("房屋性质设置");
        c.open = opener<W>();
        c.list = [](QWidget* w) { return as<W>(w)->List9; };
        // A list counts from 0, so 01 住宅 is clicked and the key moves to 02 商铺.
        c.row = 0; // 01 住宅; below it 02 商铺
        c.save = [](QWidget* w) { as<W>(w)->SSCommand2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3D18->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command3D16->click();
            as<W>(w)->Text7[0]->setText(QStringLiteral("09"));
            as<W>(w)->Text7[1]->setText(QStringLiteral("别墅"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [FWXZK]")};
        // The question names 02 商铺, the entry the key moved to, because in a list the key chooses
        // as a click does.
        c.question = QStringLiteral("确信要删除02 商铺");
        c.removed = QStringLiteral("商铺");
        out << c;
    }
    {
        // The adjustment categories: 确定 writes the category clicked.
        using W = budget::frm预算调整科目类别设置;
        EditorCase c;
        c.name = QStringLiteral("预算调整科目类别设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command4->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            as<W>(w)->Text1[0]->setText(QStringLiteral("新类别"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [预算调整科目类别]")};
        c.question = QStringLiteral("确认删除“费用类”科目类别?");
        c.removed = QStringLiteral("费用类");
        out << c;
    }
    {
        // The adjustment paths of the system chosen: 保存 writes the path
        // clicked, 删除 deletes it.
        using W = budget::Frm预算计划体系设置;
        EditorCase c;
        c.name = QStringLiteral("预算计划体系设置 adjustment paths");
        c.seed = [](TestEnv& env) {
            demoData(env);
            // A second path, TZ02, for system YS01 gives the arrow key a row below TZ01.
            env.exec("INSERT INTO 预算调整审批路径设置 (审批路径编号, 审批路径名称, 上限, 下限, 设置日期, 体系编号, 科目类别) "
                     "VALUES ('TZ02', '大额调整', 50000, 10000, '2025-01-06', 'YS01', '全部科目')");
        };
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->adjustments->MSFlexGrid6; };
        c.prepare = [](QWidget* w) {
            // Tab 4 is the adjustment tab. The first system is then clicked so its paths are
            // listed.
            as<W>(w)->SSTab1->setCurrentIndex(4);
            clickCell(as<W>(w)->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName);
        };
        c.col = budget::AdjustmentPathsPanel::PathName;
        // The buttons are a control array: index 0 adds, 1 saves and 3 deletes.
        c.save = [](QWidget* w) { as<W>(w)->adjustments->Command20[1]->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->adjustments->Command20[3]->click(); };
        c.add = [](QWidget* w) {
            budget::AdjustmentPathsPanel* p = as<W>(w)->adjustments;
            p->Command20[0]->click();
            p->Text7[0]->setText(QStringLiteral("TZ09"));
            p->Text7[1]->setText(QStringLiteral("新路径"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [预算调整审批路径设置]")};
        c.question = QStringLiteral("确认要删除TZ01号审批路径设置？");
        c.removed = QStringLiteral("费用小额调整");
        out << c;
    }
    {
        // The steps of the adjustment path shown: 保存 writes the step
        // clicked, 删除 deletes it and lowers the later ones.
        using W = budget::Frm预算计划体系设置;
        EditorCase c;
        c.name = QStringLiteral("预算计划体系设置 adjustment path steps");
        c.open = opener<W>();
        c.prepare = [](QWidget* w) {
            as<W>(w)->SSTab1->setCurrentIndex(4);
            // The tab is shown and the first system clicked. That fills the paths and the steps of
            // TZ01.
            clickCell(as<W>(w)->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName); // TZ01: two steps
        };
        c.grid = [](QWidget* w) { return as<W>(w)->adjustments->MSFlexGrid5; };
        c.col = budget::AdjustmentPathsPanel::StepPost;
        c.save = [](QWidget* w) { as<W>(w)->adjustments->Command25[1]->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->adjustments->Command25[2]->click(); };
        c.add = [](QWidget* w) {
            budget::AdjustmentPathsPanel* p = as<W>(w)->adjustments;
            p->Command25[0]->click();
            // The department node $12 is clicked, and the first post offered is taken.
            p->TreeView1_NodeClick(p->TreeView1->node(QStringLiteral("$12")));
            p->Combo16->setCurrentIndex(0);
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [预算调整审批路径]")};
        // The step order column is not among these, because a delete lowers the later steps.
        c.removeSnapshot = {QStringLiteral("SELECT ID, 审批路径编号, 部门编号, 岗位编号 FROM [预算调整审批路径]")};
        c.question = QStringLiteral("确认要删除第1审批环节?");
        c.removed = QStringLiteral("G002");
        out << c;
    }
    {
        // The budget items tab of the system chosen: 修改 changes the item
        // chosen, 确定 adds one while 新增 is on; 删除项目 asks nothing.
        using W = budget::Frm预算计划体系设置;
        EditorCase c;
        c.name = QStringLiteral("预算计划体系设置 items");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->items->MSFlexGrid2; };
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName); };
        c.col = budget::BudgetItemsPanel::ItemName;
        c.save = [](QWidget* w) {
            budget::BudgetItemsPanel* t = as<W>(w)->items;
            (t->adding() ? t->Command10 : t->Command11)->click();
        };
        c.remove = [](QWidget* w) { as<W>(w)->items->Command8->click(); };
        c.add = [](QWidget* w) {
            budget::BudgetItemsPanel* t = as<W>(w)->items;
            // 新增 clears the item boxes. The subject code and name are then typed as editable combo
            // texts.
            t->Command12->click();
            t->Combo3->setEditText(QStringLiteral("6699"));
            t->Combo4->setEditText(QStringLiteral("新科目"));
        };
        c.snapshot = {QStringLiteral("SELECT ID, 体系ID, 序, 明细科目代号, 科目名称, 是否有公式, 数据来源, 对应数据代号, "
                                     "对应数据名称, 月度预算输入方式, 备注, 终止日期 FROM [预算体系明细表]")};
        c.removed = QStringLiteral("办公费");
        out << c;
    }
    {
        // The services of the supplier loaded: 确定 writes the service
        // clicked; 终止, which asks nothing, ends it.
        using W = suppliers::frm供应商设置;
        EditorCase c;
        c.name = QStringLiteral("供应商设置 services");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->services->MSFlexGrid2; };
        // The first supplier is clicked so its services are listed in the second grid.
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->list->MSFlexGrid1, 1, 1); };
        c.col = suppliers::SupplierServicesPanel::ColContent;
        c.save = [](QWidget* w) { as<W>(w)->services->Command9->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->services->Command8->click(); };
        c.add = [](QWidget* w) {
            suppliers::SupplierServicesPanel* s = as<W>(w)->services;
            s->Command10->click();
            s->Text24->setText(QStringLiteral("巡检"));
            s->Text25->setText(QStringLiteral("2024-01-01"));
        };
        // Only live services are compared, so 终止 shows as the row gone.
        c.snapshot = {QStringLiteral("SELECT * FROM [供方服务内容信息] WHERE [结束日期] IS NULL")};
        c.removed = QStringLiteral("瓷砖供应");
        out << c;
    }
    {
        using W = invoicing::frm开票项目设置;
        EditorCase c;
        c.name = QStringLiteral("增票开票项目设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        // The office with data 01 is chosen. Only a save is tested here; with no remove or add,
        // the other two tests skip.
        c.prepare = [](QWidget* w) { chooseEntry(as<W>(w)->Combo1, as<W>(w)->Combo1->findData(QStringLiteral("01"))); };
        c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
        c.saved = {QStringLiteral("管理处【翠湖花园】的税控项目设置保存成功！")};
        c.snapshot = {QStringLiteral("SELECT * FROM [税控盘收费项目设置]")};
        out << c;
    }
    {
        // The tax-control keys of 翠湖花园管理处: the list's keys choose, 保存
        // and 删除 act on the key loaded. A save stamps 启用日期 and the user,
        // so those are left out of what must not change.
        using W = invoicing::frm开票部门对应税控钥匙设置;
        EditorCase c;
        c.name = QStringLiteral("开票部门对应税控钥匙设置");
        c.open = opener<W>();
        c.list = [](QWidget* w) { return as<W>(w)->List1; };
        // Clicking department node $21 lists its tax keys in List1.
        c.prepare = [](QWidget* w) { as<W>(w)->TreeView1_NodeClick(as<W>(w)->TreeView1->node(QStringLiteral("$21"))); };
        c.row = 0; // K01; below it K02
        c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command4->click();
            as<W>(w)->Text1[2]->setText(QStringLiteral("K09"));
            as<W>(w)->Text1[3]->setText(QStringLiteral("pw"));
        };
        c.saved = {QStringLiteral("部门【翠湖花园管理处】的税控钥匙信息已保存！")};
        // A new key shows the same success box as a change.
        c.added = c.saved;
        c.snapshot = {QStringLiteral("SELECT 部门代号, 部门名称, 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 开票机器地点, "
                                     "删除日期 FROM [开票部门对应税控钥匙设置]")};
        // Only live keys, by department and key, are compared on delete. A delete that stamps 删除日期
        // drops its row from this query.
        c.removeSnapshot = {QStringLiteral("SELECT 部门代号, 税控钥匙标识 FROM [开票部门对应税控钥匙设置] "
                                           "WHERE [删除日期] IS NULL")};
        // The question names K02, the key the arrow moved to in the list.
        c.question = QStringLiteral("您确定要删除部门【翠湖花园管理处】\n对应的税控钥匙【K02】的信息？");
        c.removed = QStringLiteral("K02");
        out << c;
    }
    {
        // Departments 1 and 21 each with an office, 21 with an identifier;
        // the key moves from 1 to 21, which is then shown as a click shows it.
        using W = invoicing::frm开票部门对应停车场标识设置;
        EditorCase c;
        c.name = QStringLiteral("开票部门对应停车场标识设置");
        // Own data: two departments, 21 under 1, an office for each, and an identifier P1 for 21
        // only.
        c.seed = [](TestEnv& env) {
            addDepartment(env, {"1", "总部"});
            addDepartment(env, {"21", "翠湖"});
            addSuperior(env, {"21", "1"});
            addOffice(env, {.code = "00", .name = "总部管理处", .department = "1"});
            addOffice(env, {.code = "01", .name = "翠湖花园", .department = "21"});
            env.exec("INSERT INTO 接口标识 (开票部门, 标识, 标识说明, 商品名称, 收款方信息) "
                     "VALUES ('21', 'P1', '翠湖停车场', '停车服务', '工商银行')");
        };
        c.open = opener<W>();
        // The tree is the editor. Row 0 is its first node, department 1, and the arrow key moves
        // to 21, whose identifier is shown.
        c.tree = [](QWidget* w) { return as<W>(w)->TreeView1; };
        c.row = 0;
        c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.saved = {QStringLiteral("您如确定要保存停车场标识信息吗？"), QStringLiteral("部门【翠湖】的停车场标识信息保存成功！")};
        // A save stamps the row; what the user typed stays.
        c.snapshot = {QStringLiteral("SELECT [ID], [开票部门], [标识], [标识说明], [商品名称], [收款方信息] FROM [接口标识]")};
        c.question = QStringLiteral("您确定要删除部门【翠湖】\n对应的停车场标识【P1】的信息？");
        // P1, the identifier of department 21, the node the key moved to. Department 1 has none.
        c.removed = QStringLiteral("P1");
        out << c;
    }
    return out;
}

// Each row is prefixed with the query's last space-separated word and a colon, for example
// "[FWXZK]:" for "SELECT * FROM [FWXZK]". The rows are then sorted, so rows of different queries
// stay apart and the comparison ignores the order rows come back in.
QStringList stored(const QStringList& queries)
{
    QStringList rows;
    for (const QString& sql : queries)
        for (const QString& row : testing::storedRows(sql))
            rows << sql.section(' ', -1) + QLatin1Char(':') + row;
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Opens one case: seeds the database, opens the window, finds its grid, list or tree, and runs
// prepare. It then drives whichever of the three the case uses.
struct Opened {
    // Members are built in declaration order, so data (the seed) comes first, before c.open()
    // creates the window over it. They are destroyed in reverse, so the window goes before the
    // fixture.
    explicit Opened(const EditorCase& c)
        : data(c.seed), w(c.open()), grid(c.grid ? c.grid(w.get()) : nullptr), list(c.list ? c.list(w.get()) : nullptr),
          tree(c.tree ? c.tree(w.get()) : nullptr)
    {
        if (c.prepare)
            c.prepare(w.get());
    }
    void click(const EditorCase& c)
    {
        // A tree node is found by its place in depth-first order. An index past the end gives a
        // null node.
        if (tree)
            clickNode(tree, tree->nodesInOrder().value(c.row));
        else if (list)
            clickEntry(list, c.row);
        else
            clickCell(grid, c.row, c.col);
    }
    void press(int key)
    {
        if (tree)
            pressKey(tree, key);
        else if (list)
            pressKey(list, key);
        else
            pressKey(grid, key);
    }
    int currentRow() const
    {
        // For a tree, the current node's place in depth-first order. For a list, the model row.
        // For a grid, the grid's own current row.
        return tree ? int(tree->nodesInOrder().indexOf(tree->currentItem()))
                    : list ? list->currentIndex().row() : grid->row();
    }
    // A grid is read from column 1, so the row number column is left out.
    QStringList rows() const { return tree ? treeOutline(tree) : list ? itemTexts(list) : gridRows(grid, 1); }

    DataFixture data;
    std::shared_ptr<QWidget> w;
    platform::FlexGrid* grid;
    QListView* list;
    platform::KeyedTree* tree;
};

} // namespace

class TestEditorKeyboard : public QObject {
    Q_OBJECT
private slots:
    void saveAfterArrowKeyChangesNothing_data() { table(); }
    void saveAfterArrowKeyChangesNothing()
    {
        QFETCH(int, index);
        const EditorCase c = cases().at(index);
        Opened o(c);
        // Taken after prepare, so any writes made while opening are already in the baseline.
        const QStringList before = stored(c.snapshot);
        o.click(c);
        // Only a grid can highlight rows. The highlight is read before the key moves anything.
        const QList<int> clicked = o.grid ? highlightedRows(o.grid) : QList<int>();
        o.press(Qt::Key_Down);
        // The key must move the current row, or the test would not separate the clicked record
        // from the current one.
        QCOMPARE(o.currentRow(), c.row + 1);
        // A grid that highlights rows keeps the row clicked highlighted; one
        // that is its own editor highlights the row the key chose.
        if (o.grid && c.keysChoose) {
            QCOMPARE(highlightedRows(o.grid), QList<int>{c.row + 1});
        } else if (o.grid && o.grid->selectionBehavior() == QAbstractItemView::SelectRows) {
            QVERIFY(!clicked.isEmpty());
            QCOMPARE(highlightedRows(o.grid), clicked);
        }
        // The editor still shows the clicked record, so the save writes back what is stored for
        // it, and the snapshot must come back unchanged.
        c.save(o.w.get());
        QCOMPARE(o.data.ui.texts(), c.saved);
        QCOMPARE(stored(c.snapshot), before);
    }

    void deleteAfterArrowKeyTakesTheShownRecord_data() { table(); }
    void deleteAfterArrowKeyTakesTheShownRecord()
    {
        QFETCH(int, index);
        // A case without remove is skipped, so row and question need not be set for it.
        const EditorCase c = cases().at(index);
        if (!c.remove)
            QSKIP("no delete in this window");
        Opened o(c);
        const QStringList snapshot = c.removeSnapshot.isEmpty() ? c.snapshot : c.removeSnapshot;
        const QStringList before = stored(snapshot);
        o.click(c);
        o.press(Qt::Key_Down);
        // The Yes is queued before the delete, for windows that ask. A window that asks nothing
        // leaves it unused.
        o.data.ui.answers << platform::Answer::Yes;
        c.remove(o.w.get());
        QCOMPARE(o.data.ui.texts().value(0), c.question);
        // The rows gone are found as a multiset difference: each stored row still present removes
        // one match from before. For 专项权限设置, three rows before and two after leave only
        // "…费用审核|1|P2".
        QStringList gone = before;
        for (const QString& r : stored(snapshot))
            gone.removeOne(r);
        QCOMPARE(gone.size(), 1);
        QVERIFY2(gone.first().contains(c.removed), qPrintable(gone.first()));
        // Also checks that nothing was added while one row went.
        QCOMPARE(stored(snapshot).size(), before.size() - 1);
    }

    void newRecordAfterArrowKeyKeepsEveryRow_data() { table(); }
    void newRecordAfterArrowKeyKeepsEveryRow()
    {
        QFETCH(int, index);
        const EditorCase c = cases().at(index);
        if (!c.add)
            QSKIP("no new record in this window");
        Opened o(c);
        const QStringList before = stored(c.snapshot);
        // Taken before the click and the new record, so the listing can be compared with what was
        // shown at first.
        const QStringList shown = o.rows();
        o.click(c);
        c.add(o.w.get());
        o.press(c.addKey);
        c.save(o.w.get());
        QCOMPARE(o.data.ui.texts(), c.added);
        const QStringList after = stored(c.snapshot);
        // A list ends the new record unsaved, and a grid whose keys choose leaves the new row
        // listed unsaved. Only the other windows store it.
        const int added = o.list || c.keysChoose ? 0 : 1;
        QCOMPARE(after.size(), before.size() + added);
        // Every row stored before must still be stored, so the key did not turn the new record
        // into an overwrite of another.
        for (const QString& r : before)
            QVERIFY2(after.contains(r), qPrintable(r));
        const QStringList listed = o.rows();
        // A list drops the unsaved entry, so its count is unchanged. Grids and trees list one more
        // row.
        QCOMPARE(listed.size(), shown.size() + (o.list ? 0 : 1));
        for (const QString& r : shown)
            QVERIFY2(listed.contains(r), qPrintable(r));
    }

private:
    // One data row per case, named after it and carrying its index into cases().
    static void table()
    {
        QTest::addColumn<int>("index");
        const QList<EditorCase> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name.toUtf8().constData()) << i;
    }
};

// QTEST_MAIN creates the QApplication the windows need, then runs every private slot in order.
QTEST_MAIN(TestEditorKeyboard)
#include "tst_editor_keyboard.moc"
