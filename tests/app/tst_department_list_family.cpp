// The department list family: a document kind's using departments, a
// contract type's using departments and a countersign path's coverage are one
// window over three tables. What a user does alike in all three runs here, once
// per window; each window's own test keeps what is its own (captions, the
// tree's place, dated coverage rows, the callers that open it).
#include "contracts/countersign_coverage_window.h"
#include "contracts/contract_type_departments_window.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "documents/document_kind_departments_window.h"
#include "organisation/department_list_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/hand_over.h"
#include "support/grid_editors.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using namespace testing;
using organisation::DepartmentListWindow;

namespace {

// One window of the family. Each lists, for the owner K1, the departments
// 1 总部 and 2 管理处 (IDs 1 and 2); the owner K2 has 11 财务部 (ID 3).
struct Member {
    QString name;
    std::function<std::unique_ptr<DepartmentListWindow>()> create;
    QString windowName;
    QString caption; // what the opener shows in Label1
    // The list's rows: one added (owner, department), every column of each,
    // and ID|owner|department of each, by ID.
    QString insert;
    QString everyRow;
    QString stored;
    // Another user's writes: a row's department or owner set (the value,
    // then the ID), a row deleted (its ID), the owner deleted (its key), and
    // a row ended without being deleted (the date, then the ID; empty where
    // rows do not end).
    QString setDepartment;
    QString setOwner;
    QString deleteRow;
    QString removeOwner;
    QString endRow;
};

// What another user does to the list meanwhile, by one of the member's
// statements.
enum class Other { Nothing, SetDepartment, SetOwner, DeleteRow, EndRow };

QString statementOf(const Member& m, Other other)
{
    switch (other) {
    case Other::SetDepartment: return m.setDepartment;
    case Other::SetOwner: return m.setOwner;
    case Other::DeleteRow: return m.deleteRow;
    case Other::EndRow: return m.endRow;
    case Other::Nothing: break;
    }
    return {};
}

template <class W>
std::function<std::unique_ptr<DepartmentListWindow>()> creator()
{
    return [] { return std::make_unique<W>(); };
}

QList<Member> members()
{
    return {
        {.name = QStringLiteral("文件类型的使用部门"),
         .create = creator<documents::frm文件类型的使用部门>(),
         .windowName = documents::frm文件类型的使用部门::windowName(),
         .caption = QStringLiteral("请示"),
         .insert = QStringLiteral("INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES (?, ?)"),
         .everyRow = QStringLiteral("SELECT * FROM 文件使用部门设置 ORDER BY ID"),
         .stored = QStringLiteral("SELECT ID, 文件编号, 部门 FROM 文件使用部门设置 ORDER BY ID"),
         .setDepartment = QStringLiteral("UPDATE 文件使用部门设置 SET 部门 = ? WHERE ID = ?"),
         .setOwner = QStringLiteral("UPDATE 文件使用部门设置 SET 文件编号 = ? WHERE ID = ?"),
         .deleteRow = QStringLiteral("DELETE FROM 文件使用部门设置 WHERE ID = ?"),
         .removeOwner = QStringLiteral("DELETE FROM XZ文件名称 WHERE 文件编号 = ?"),
         .endRow = QString()},
        {.name = QStringLiteral("合同类型使用部门"),
         .create = creator<contracts::frm合同类型使用部门>(),
         .windowName = contracts::frm合同类型使用部门::windowName(),
         .caption = QStringLiteral("销售合同"),
         .insert = QStringLiteral("INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES (?, ?)"),
         .everyRow = QStringLiteral("SELECT * FROM 合同使用部门设置 ORDER BY ID"),
         .stored = QStringLiteral("SELECT ID, 合同类型编号, 部门 FROM 合同使用部门设置 ORDER BY ID"),
         .setDepartment = QStringLiteral("UPDATE 合同使用部门设置 SET 部门 = ? WHERE ID = ?"),
         .setOwner = QStringLiteral("UPDATE 合同使用部门设置 SET 合同类型编号 = ? WHERE ID = ?"),
         .deleteRow = QStringLiteral("DELETE FROM 合同使用部门设置 WHERE ID = ?"),
         .removeOwner = QStringLiteral("DELETE FROM 合同类型 WHERE 合同类型编号 = ?"),
         .endRow = QString()},
        {.name = QStringLiteral("合同会签路径覆盖范围设置"),
         .create = creator<contracts::frm合同会签路径覆盖范围设置>(),
         .windowName = contracts::frm合同会签路径覆盖范围设置::windowName(),
         .caption = QStringLiteral("编辑“K1 甲路径”的部门"),
         .insert = QStringLiteral("INSERT INTO 合同会签路径覆盖范围 (合同会签路径编号, 部门编号) VALUES (?, ?)"),
         .everyRow = QStringLiteral("SELECT * FROM 合同会签路径覆盖范围 ORDER BY ID"),
         .stored = QStringLiteral("SELECT ID, 合同会签路径编号, 部门编号 FROM 合同会签路径覆盖范围 ORDER BY ID"),
         .setDepartment = QStringLiteral("UPDATE 合同会签路径覆盖范围 SET 部门编号 = ? WHERE ID = ?"),
         .setOwner = QStringLiteral("UPDATE 合同会签路径覆盖范围 SET 合同会签路径编号 = ? WHERE ID = ?"),
         .deleteRow = QStringLiteral("DELETE FROM 合同会签路径覆盖范围 WHERE ID = ?"),
         .removeOwner = QStringLiteral("DELETE FROM 合同会签路径设置 WHERE 路径编号 = ?"),
         .endRow = QStringLiteral("UPDATE 合同会签路径覆盖范围 SET 终止日期 = ? WHERE ID = ?")},
    };
}

// The small organisation, the owners K1 and K2 of every member, the member's
// rows, and in the other members' tables a row 1101 for K1: a window that read
// or wrote another member's table would show or change it.
void seed(TestEnv& env, const Member& m)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称) VALUES ('K1', '请示')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称) VALUES ('K2', '公告')");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 公用) VALUES ('K1', '销售合同', '收款合同', 0)");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 公用) VALUES ('K2', '采购合同', '付款合同', 0)");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('HT', '框架合同')");
    env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
             "VALUES ('K1', '甲路径', 'HT', 0, 0, 1)");
    env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
             "VALUES ('K2', '乙路径', 'HT', 0, 0, 2)");
    for (const Member& each : members()) {
        if (each.name == m.name) {
            env.exec(each.insert, {"K1", "1"});
            env.exec(each.insert, {"K1", "2"});
            env.exec(each.insert, {"K2", "11"});
        } else {
            env.exec(each.insert, {"K1", "1101"});
        }
    }
}

QStringList snapshotOf(const Member& m)
{
    return testing::storedRows(m.everyRow);
}

// The member's window open for an owner, over its seeded database.
struct Fixture : DataFixture {
    explicit Fixture(const Member& member, const QString& owner = QStringLiteral("K1"), const Seed& also = {})
        : DataFixture([&](TestEnv& env) {
              seed(env, member);
              if (also)
                  also(env);
          }),
          m(member),
          w(member.create())
    {
        for (const Member& each : members())
            if (each.name != m.name)
                othersBefore << snapshotOf(each);
        w->handOver(shell::HandOver{m.windowName, owner, {}, m.caption});
    }

    // ID|owner|department of each stored row.
    QStringList stored()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows(m.stored))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}.join('|');
        return out;
    }
    // Every column of every row of the member's table.
    QStringList snapshot() { return snapshotOf(m); }
    // The other members' tables as seeded.
    QStringList others()
    {
        QStringList out;
        for (const Member& each : members())
            if (each.name != m.name)
                out << snapshotOf(each);
        return out;
    }
    void pick(const QString& key)
    {
        w->Command5_Click();
        w->TreeView1->selectNode(w->TreeView1->node(key));
        w->Label3_Click(0);
    }
    OtherUser otherUser() const { return OtherUser(env.databaseFile()); }

    Member m;
    QStringList othersBefore;
    std::unique_ptr<DepartmentListWindow> w;
};

using W = DepartmentListWindow;

void memberColumn()
{
    QTest::addColumn<int>("member");
}

// One row per member, named after it.
void eachMember()
{
    memberColumn();
    const QList<Member> all = members();
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all.at(i).name.toUtf8().constData()) << i;
}

QByteArray rowName(const Member& m, const char* what)
{
    return (m.name + QStringLiteral(": ") + QString::fromUtf8(what)).toUtf8();
}

} // namespace

class TestDepartmentListFamily : public QObject {
    Q_OBJECT
private slots:
    // The owner's rows, numbered; nothing is offered for deletion before a click.
    void listsTheOwnersRows_data()
    {
        memberColumn();
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QStringList>("listed");
        const QList<Member> all = members();
        for (int i = 0; i < all.size(); ++i) {
            QTest::newRow(rowName(all[i], "K1")) << i << "K1" << QStringList({"1|1 总部", "2|2 管理处"});
            QTest::newRow(rowName(all[i], "K2")) << i << "K2" << QStringList({"1|11 财务部"});
            QTest::newRow(rowName(all[i], "none")) << i << "K3" << QStringList();
        }
    }
    void listsTheOwnersRows()
    {
        QFETCH(int, member);
        QFETCH(QString, owner);
        QFETCH(QStringList, listed);
        Fixture f(members().at(member), owner);
        QCOMPARE(gridRows(f.w->MSFlexGrid1), listed);
        QVERIFY(!f.w->Command3->isEnabled());
        QCOMPARE(f.w->Label1->text(), f.m.caption);
        QCOMPARE(f.w->key(), owner);
    }

    // A row whose department is not on file stays stored and is not listed.
    void rowOfAnUnknownDepartmentIsNotListed_data() { eachMember(); }
    void rowOfAnUnknownDepartmentIsNotListed()
    {
        QFETCH(int, member);
        const Member m = members().at(member);
        Fixture f(m, "K1", [&](TestEnv& env) {
            env.exec(m.insert, {"K1", "77"});
        });
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|1 总部", "2|2 管理处"}));
        f.w->Command2_Click();
        QCOMPARE(f.stored(), QStringList({"1|K1|1", "2|K1|2", "3|K2|11", "4|K1|77"}));
    }

    void addTwiceGivesOneRowAndEmptyRowsAreDropped_data() { eachMember(); }
    void addTwiceGivesOneRowAndEmptyRowsAreDropped()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        f.w->Command1_Click();
        f.w->Command1_Click();
        QCOMPARE(f.w->MSFlexGrid1->rows(), 4);
        f.w->Command2_Click();
        QCOMPARE(gridRows(f.w->MSFlexGrid1).size(), 2);
        QCOMPARE(f.stored().size(), 3);
    }

    void pickAndSave_data() { eachMember(); }
    void pickAndSave()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        f.w->Command1_Click();
        f.pick("$11");
        QVERIFY(!f.w->Picture1->isVisible());
        // A stored row picked anew is updated by its ID.
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.pick("$1101");
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.stored(), QStringList({"1|K1|1101", "2|K1|2", "3|K2|11", "4|K1|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1101 核算组", "2 管理处", "11 财务部"}));
        QCOMPARE(f.others(), f.othersBefore);
    }

    // A department added and saved, then a stored row deleted: the question
    // names the row, and only the member's own table changes.
    void addThenDelete_data() { eachMember(); }
    void addThenDelete()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        f.w->Command1_Click();
        f.pick("$11");
        f.w->Command2_Click();
        QCOMPARE(f.stored(), QStringList({"1|K1|1", "2|K1|2", "3|K2|11", "4|K1|11"}));
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.ui.lastText(), QString("确认要删除 1 总部 这个使用部门？"));
        QCOMPARE(f.stored(), QStringList({"2|K1|2", "3|K2|11", "4|K1|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|2 管理处", "2|11 财务部"}));
        QCOMPARE(f.others(), f.othersBefore);
    }

    // The drop-down button comes to the row clicked, a stored row included;
    // the department picked there is saved into that row by its ID. A row
    // another user changed (moved or ended) since it was listed is not written over.
    void clickedRowTakesThePick_data()
    {
        memberColumn();
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("other"); // Other
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("boxes");
        const QString stale = db::StaleRecord::message();
        const int nothing = int(Other::Nothing);
        const QList<Member> all = members();
        for (int i = 0; i < all.size(); ++i) {
            const Member& m = all[i];
            QTest::newRow(rowName(m, "first stored row"))
                << i << 1 << nothing << QVariantList() << QStringList({"1|K1|1101", "2|K1|2", "3|K2|11"})
                << QStringList({"1101 核算组", "2 管理处"}) << QStringList();
            QTest::newRow(rowName(m, "second stored row"))
                << i << 2 << nothing << QVariantList() << QStringList({"1|K1|1", "2|K1|1101", "3|K2|11"})
                << QStringList({"1 总部", "1101 核算组"}) << QStringList();
            QTest::newRow(rowName(m, "new row"))
                << i << 3 << nothing << QVariantList() << QStringList({"1|K1|1", "2|K1|2", "3|K2|11", "4|K1|1101"})
                << QStringList({"1 总部", "2 管理处", "1101 核算组"}) << QStringList();
            QTest::newRow(rowName(m, "changed meanwhile"))
                << i << 1 << int(Other::SetDepartment) << QVariantList{"11", 1}
                << QStringList({"1|K1|11", "2|K1|2", "3|K2|11"}) << QStringList({"11 财务部", "2 管理处"})
                << QStringList({stale});
            QTest::newRow(rowName(m, "deleted meanwhile"))
                << i << 2 << int(Other::DeleteRow) << QVariantList{2} << QStringList({"1|K1|1", "3|K2|11"})
                << QStringList({"1 总部"}) << QStringList({stale});
            QTest::newRow(rowName(m, "moved to another owner meanwhile"))
                << i << 1 << int(Other::SetOwner) << QVariantList{"K2", 1}
                << QStringList({"1|K2|1", "2|K1|2", "3|K2|11"}) << QStringList({"2 管理处"})
                << QStringList({stale});
            if (!m.endRow.isEmpty())
                QTest::newRow(rowName(m, "ended meanwhile"))
                    << i << 1 << int(Other::EndRow) << QVariantList{"2024-01-01", 1}
                    << QStringList({"1|K1|1", "2|K1|2", "3|K2|11"}) << QStringList({"2 管理处"})
                    << QStringList({stale});
        }
    }
    void clickedRowTakesThePick()
    {
        QFETCH(int, member);
        QFETCH(int, row);
        QFETCH(int, other);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, boxes);
        Fixture f(members().at(member));
        f.w->show();
        if (row > 2) {
            f.w->Command1->click();
            clickCell(f.w->MSFlexGrid1, 1, W::ColDepartment); // elsewhere first
        }
        clickCell(f.w->MSFlexGrid1, row, W::ColDepartment);
        QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
        QCOMPARE(f.w->MSFlexGrid1->row(), row);
        QVERIFY(pressEditorButton(f.w->MSFlexGrid1, "Command5"));
        QVERIFY(f.w->TreeView1->isVisible());
        f.w->TreeView1->selectNode(f.w->TreeView1->node("$1101"));
        QTest::mouseClick(f.w->Label3[0], Qt::LeftButton);
        QVERIFY(!f.w->TreeView1->isVisible());
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(row, W::ColDepartment), QString("1101 核算组"));
        QStringList before;
        if (Other(other) != Other::Nothing) {
            f.otherUser().exec(statementOf(f.m, Other(other)), values);
            before = f.snapshot();
        }
        f.w->Command2->click();
        QCOMPARE(f.ui.texts(), boxes);
        QCOMPARE(f.stored(), stored);
        if (Other(other) != Other::Nothing)
            QCOMPARE(f.snapshot(), before); // nothing written
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), listed);
    }

    // A department added for an owner another user deleted meanwhile is not
    // stored: the owner is looked for in the insert's own transaction.
    void addUnderAnOwnerDeletedMeanwhileIsRefused_data()
    {
        memberColumn();
        QTest::addColumn<bool>("atTheWrite");
        const QList<Member> all = members();
        for (int i = 0; i < all.size(); ++i) {
            QTest::newRow(rowName(all[i], "before the save")) << i << false;
            QTest::newRow(rowName(all[i], "as the save starts")) << i << true;
        }
    }
    void addUnderAnOwnerDeletedMeanwhileIsRefused()
    {
        QFETCH(int, member);
        QFETCH(bool, atTheWrite);
        Fixture f(members().at(member));
        const QStringList before = f.snapshot();
        f.w->Command1_Click();
        f.pick("$11");
        OtherUser other(f.env.databaseFile());
        if (atTheWrite)
            other.execWhenProgramStarts("BEGIN IMMEDIATE", f.m.removeOwner, {"K1"});
        else
            other.exec(f.m.removeOwner, {"K1"});
        f.w->Command2_Click();
        QVERIFY(!atTheWrite || other.interposed());
        QCOMPARE(f.ui.texts(), QStringList({db::StaleRecord::message()}));
        QCOMPARE(f.stored(), QStringList({"1|K1|1", "2|K1|2", "3|K2|11"}));
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1 总部", "2 管理处"}));
    }

    void confirmWithoutSelectionKeepsTreeOpen_data() { eachMember(); }
    void confirmWithoutSelectionKeepsTreeOpen()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        f.w->show();
        f.w->Command1_Click();
        f.w->Command5_Click();
        QVERIFY(f.w->Picture1->isVisible());
        f.w->TreeView1->clearSelection();
        f.w->Label3_Click(0);
        QVERIFY(f.w->Picture1->isVisible());
        f.w->Label3_Click(1);
        QVERIFY(!f.w->Picture1->isVisible());
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1 总部", "2 管理处", ""}));
    }

    // A row never stored goes from the grid only; a stored row from the table,
    // and the rows below it are numbered again.
    void deletes_data() { eachMember(); }
    void deletes()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        f.w->Command1_Click();
        f.pick("$11");
        f.w->MSFlexGrid1->setCurrent(3, 1);
        f.w->MSFlexGrid1_Click();
        QVERIFY(f.w->Command3->isEnabled());
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.ui.lastText(), QString("确认要删除 11 财务部 这个使用部门？"));
        QCOMPARE(f.stored().size(), 3); // never stored: the grid only
        QVERIFY(!f.w->Command3->isEnabled());
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.stored(), QStringList({"2|K1|2", "3|K2|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|2 管理处"}));
    }

    // No deletes nothing.
    void deleteAnsweredNoDeletesNothing_data() { eachMember(); }
    void deleteAnsweredNoDeletesNothing()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        const QStringList before = f.snapshot();
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.ui.answers.enqueue(platform::Answer::No);
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList({"确认要删除 1 总部 这个使用部门？"}));
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|1 总部", "2|2 管理处"}));
    }

    // The row clicked is the one 删除 deletes, wherever an arrow key moved
    // the grid's current row since.
    void deleteAfterArrowKeyTakesTheClickedRow_data() { eachMember(); }
    void deleteAfterArrowKeyTakesTheClickedRow()
    {
        QFETCH(int, member);
        Fixture f(members().at(member));
        clickCell(f.w->MSFlexGrid1, 1, W::ColDepartment);
        pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
        QCOMPARE(f.w->MSFlexGrid1->row(), 2);
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3->click();
        QCOMPARE(f.ui.texts(), QStringList({"确认要删除 1 总部 这个使用部门？"}));
        QCOMPARE(f.stored(), QStringList({"2|K1|2", "3|K2|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|2 管理处"}));
    }

    // A row another user changed, removed, moved to another owner or ended
    // since it was listed is not deleted; the list is read again, and a changed row is offered again as
    // it now stands.
    void deleteOfAChangedRowDeletesNothing_data()
    {
        memberColumn();
        QTest::addColumn<int>("other"); // Other
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("offered");
        const QList<Member> all = members();
        for (int i = 0; i < all.size(); ++i) {
            const Member& m = all[i];
            QTest::newRow(rowName(m, "changed"))
                << i << int(Other::SetDepartment) << QVariantList{"11", 1}
                << QStringList({"1|11 财务部", "2|2 管理处"}) << true;
            QTest::newRow(rowName(m, "removed"))
                << i << int(Other::DeleteRow) << QVariantList{1} << QStringList({"1|2 管理处"}) << false;
            QTest::newRow(rowName(m, "moved to another owner"))
                << i << int(Other::SetOwner) << QVariantList{"K2", 1} << QStringList({"1|2 管理处"}) << false;
            if (!m.endRow.isEmpty())
                QTest::newRow(rowName(m, "ended"))
                    << i << int(Other::EndRow) << QVariantList{"2024-01-01", 1} << QStringList({"1|2 管理处"}) << false;
        }
    }
    void deleteOfAChangedRowDeletesNothing()
    {
        QFETCH(int, member);
        QFETCH(int, other);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, listed);
        QFETCH(bool, offered);
        Fixture f(members().at(member));
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.otherUser().exec(statementOf(f.m, Other(other)), values);
        const QStringList before = f.snapshot();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList({"确认要删除 1 总部 这个使用部门？", db::StaleRecord::message()}));
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(gridRows(f.w->MSFlexGrid1), listed);
        QCOMPARE(f.w->Command3->isEnabled(), offered);
    }
};

QTEST_MAIN(TestDepartmentListFamily)
#include "tst_department_list_family.moc"
