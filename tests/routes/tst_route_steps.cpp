// The route-step kit: each renumbering rule on a small path, and each
// refused, with nothing written, when another user changed one of the steps
// between the window's read and the write.

#include "db/guarded_write.h"
#include "db/sql.h"
#include "routes/route_step_records.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using routes::Step;
using testing::OtherUser;
using testing::TestEnv;

Q_DECLARE_METATYPE(organisation::Offered)

namespace {

// A step table of the test's own: route, number, post and an end date.
const char* const kCreate =
    "CREATE TABLE 测试环节 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 路径 VARCHAR(10), 序号 INTEGER, "
    "部门 VARCHAR(20), 岗位 VARCHAR(20), 终止日期 DATETIME)";

const routes::StepShape kShape{.table = QStringLiteral("测试环节"),
                               .route = QStringLiteral("路径"),
                               .number = QStringLiteral("序号"),
                               .department = QStringLiteral("部门"),
                               .post = QStringLiteral("岗位"),
                               .endDate = QStringLiteral("终止日期")};

// Department 1 总部 with posts P1 会计 (张三), P2 出纳, P3 主管, P4 文员;
// route R1 with one step per number given, on P1, P2, ... in turn (IDs
// 1..n); route R2 with one step of its own after them.
struct Fixture {
    TestEnv env;
    routes::StepPath<Step> path{kShape,
                                {db::identity(QStringLiteral("ID"), &Step::id),
                                 db::column(QStringLiteral("序号"), &Step::number)}};

    explicit Fixture(const QList<int>& numbers)
    {
        env.exec(kCreate);
        env.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('1', '总部')");
        env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E1', '张三')");
        const QStringList posts{"会计", "出纳", "主管", "文员"};
        for (int i = 0; i < posts.size(); ++i)
            env.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 工号) VALUES (?, ?, '1', ?)",
                     {QStringLiteral("P%1").arg(i + 1), posts.at(i), i == 0 ? QVariant("E1") : QVariant()});
        for (int i = 0; i < numbers.size(); ++i)
            addStep("R1", numbers.at(i), QStringLiteral("P%1").arg(i % posts.size() + 1));
        addStep("R2", 1, "P1");
    }
    void addStep(const QString& route, int number, const QString& post, const QVariant& ended = {})
    {
        env.exec("INSERT INTO 测试环节 (路径, 序号, 部门, 岗位, 终止日期) VALUES (?, ?, '1', ?, ?)",
                 {route, number, post, ended});
    }
    // The numbers of route R1's rows by ID; -1 for a row that is gone.
    QList<int> numbers(int rows)
    {
        QList<int> out;
        for (int id = 1; id <= rows; ++id) {
            const QVariant n = env.value("SELECT 序号 FROM 测试环节 WHERE ID = ? AND 路径 = 'R1'", {id});
            out << (n.isValid() ? n.toInt() : -1);
        }
        return out;
    }
    // The steps of R1 as a window lists them, by ID.
    QList<Step> read()
    {
        QList<Step> steps = path.list(QStringLiteral("R1"));
        std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.id < b.id; });
        return steps;
    }
};

// One operation of the kit on route R1, on the steps as read (s[0] is ID 1).
void run(Fixture& f, const QString& operation, const QList<Step>& s)
{
    const QVariant r1 = QStringLiteral("R1");
    if (operation == "swap 2 and 3")
        f.path.swap(s[1], s[2]);
    else if (operation == "renumber 2 and 3")
        f.path.renumber({{s[2], 1}, {s[1], 2}});
    else if (operation == "rewrite 4, 1, 3, 2")
        f.path.rewrite(r1, {s[3], s[0], s[2], s[1]});
    else if (operation == "rewrite from 3")
        f.path.rewrite(r1, {s[0], s[1], s[3], s[2]}, 3);
    else if (operation == "remove 2, lower")
        f.path.removeAndLower(r1, s[1]);
    else if (operation == "remove 2, lower unless shared")
        f.path.removeAndLower(r1, s[1], std::nullopt, routes::Lowering::UnlessShared);
    else if (operation == "remove 2, lower above 3")
        f.path.removeAndLower(r1, s[1], 3);
    else if (operation == "remove 1, renumber")
        f.path.removeAndRenumber(s[0], {{s[1], 1}, {s[2], 2}, {s[3], 3}});
    else if (operation == "remove 2, keep numbers")
        f.path.removeKeepingNumbers(s[1]);
    else
        QFAIL(qPrintable("no operation " + operation));
}

} // namespace

class TestRouteSteps : public QObject {
    Q_OBJECT
private slots:
    void eachRuleRenumbersThePath_data()
    {
        QTest::addColumn<QList<int>>("numbers"); // R1's steps, by ID
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("after"); // by ID; -1: removed
        QTest::newRow("swap") << QList<int>{1, 2, 3, 4} << "swap 2 and 3" << QList<int>{1, 3, 2, 4};
        QTest::newRow("swap across a gap") << QList<int>{1, 2, 5} << "swap 2 and 3" << QList<int>{1, 5, 2};
        QTest::newRow("renumber, one stays") << QList<int>{1, 2, 2} << "renumber 2 and 3" << QList<int>{1, 2, 1};
        QTest::newRow("rewrite all") << QList<int>{1, 2, 3, 4} << "rewrite 4, 1, 3, 2" << QList<int>{2, 4, 3, 1};
        QTest::newRow("rewrite from 3") << QList<int>{1, 2, 3, 4} << "rewrite from 3" << QList<int>{1, 2, 4, 3};
        QTest::newRow("remove, lower later") << QList<int>{1, 2, 3, 4} << "remove 2, lower" << QList<int>{1, -1, 2, 3};
        QTest::newRow("remove, lower above a position")
            << QList<int>{1, 2, 3, 4} << "remove 2, lower above 3" << QList<int>{1, -1, 3, 3};
        QTest::newRow("parallel step left: nothing lowered")
            << QList<int>{1, 2, 2, 3} << "remove 2, lower unless shared" << QList<int>{1, -1, 2, 3};
        QTest::newRow("last at its number: lowered")
            << QList<int>{1, 2, 3} << "remove 2, lower unless shared" << QList<int>{1, -1, 2};
        QTest::newRow("remove, renumber the rest")
            << QList<int>{1, 2, 3, 4} << "remove 1, renumber" << QList<int>{-1, 1, 2, 3};
        QTest::newRow("single-level: nothing moves")
            << QList<int>{0, 0, 0} << "remove 2, keep numbers" << QList<int>{0, -1, 0};
    }
    void eachRuleRenumbersThePath()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QString, operation);
        QFETCH(QList<int>, after);
        Fixture f(numbers);
        run(f, operation, f.read());
        QCOMPARE(f.numbers(numbers.size()), after);
        // The other route is never touched.
        QCOMPARE(f.env.value("SELECT 序号 FROM 测试环节 WHERE 路径 = 'R2'").toInt(), 1);
    }

    // Another user writes at the moment the write's transaction starts, after
    // the steps were read: the operation is refused whole.
    void anotherUsersChangeRefusesEachRule_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("after"); // R1 by ID, as the other user left it
        const QList<int> path{1, 2, 3, 4};
        QTest::newRow("swap: neighbour moved")
            << "swap 2 and 3" << "UPDATE 测试环节 SET 序号 = 9 WHERE ID = 3" << QList<int>{1, 2, 9, 4};
        QTest::newRow("swap: post changed")
            << "swap 2 and 3" << "UPDATE 测试环节 SET 岗位 = 'P4' WHERE ID = 2" << path;
        QTest::newRow("swap: step ended")
            << "swap 2 and 3" << "UPDATE 测试环节 SET 终止日期 = '2024-01-01' WHERE ID = 3" << path;
        QTest::newRow("renumber: the step that stays moved")
            << "renumber 2 and 3" << "UPDATE 测试环节 SET 序号 = 7 WHERE ID = 2" << QList<int>{1, 7, 3, 4};
        QTest::newRow("rewrite: step added")
            << "rewrite 4, 1, 3, 2"
            << "INSERT INTO 测试环节 (路径, 序号, 部门, 岗位) VALUES ('R1', 5, '1', 'P1')" << path;
        QTest::newRow("rewrite: step deleted")
            << "rewrite 4, 1, 3, 2" << "DELETE FROM 测试环节 WHERE ID = 4" << QList<int>{1, 2, 3, -1};
        QTest::newRow("rewrite: steps re-ordered")
            << "rewrite 4, 1, 3, 2" << "UPDATE 测试环节 SET 序号 = 5 - 序号 WHERE 路径 = 'R1'" << QList<int>{4, 3, 2, 1};
        QTest::newRow("rewrite: post changed")
            << "rewrite 4, 1, 3, 2" << "UPDATE 测试环节 SET 岗位 = 'P1' WHERE ID = 3" << path;
        QTest::newRow("rewrite from 3: a step above it moved")
            << "rewrite from 3" << "UPDATE 测试环节 SET 序号 = 2 WHERE ID = 1" << QList<int>{2, 2, 3, 4};
        QTest::newRow("lower: post changed")
            << "remove 2, lower" << "UPDATE 测试环节 SET 部门 = '2' WHERE ID = 2" << path;
        QTest::newRow("lower: step moved")
            << "remove 2, lower" << "UPDATE 测试环节 SET 序号 = 3 WHERE ID = 2" << QList<int>{1, 3, 3, 4};
        QTest::newRow("renumber the rest: a later step moved")
            << "remove 1, renumber" << "UPDATE 测试环节 SET 序号 = 8 WHERE ID = 4" << QList<int>{1, 2, 3, 8};
        QTest::newRow("keep numbers: step deleted")
            << "remove 2, keep numbers" << "DELETE FROM 测试环节 WHERE ID = 2" << QList<int>{1, -1, 3, 4};
    }
    void anotherUsersChangeRefusesEachRule()
    {
        QFETCH(QString, operation);
        QFETCH(QString, change);
        QFETCH(QList<int>, after);
        Fixture f({1, 2, 3, 4});
        const QList<Step> read = f.read();
        OtherUser other(f.env.databaseFile());
        other.execWhenProgramStarts(QStringLiteral("BEGIN IMMEDIATE"), change);
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, run(f, operation, read));
        QVERIFY(other.interposed());
        QCOMPARE(f.numbers(4), after);
    }

    // A step added at the number the window showed: stored while no step
    // the list shows holds it but those the window read there (a step read
    // at it, as after a gap in the numbers, may go on sharing it); refused
    // whole when another user's listed step took it between the window's
    // read and the insert.
    void insertNumberedTakesTheNumberShown_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("meanwhile"); // run as the insert's transaction starts
        QTest::addColumn<bool>("stored");
        QTest::newRow("nothing meanwhile") << 4 << "" << true;
        QTest::newRow("another user's step at the number")
            << 4 << "INSERT INTO 测试环节 (路径, 序号, 部门, 岗位) VALUES ('R1', 4, '1', 'P2')" << false;
        QTest::newRow("at the number in another route")
            << 4 << "INSERT INTO 测试环节 (路径, 序号, 部门, 岗位) VALUES ('R2', 4, '1', 'P2')" << true;
        QTest::newRow("at the number, ended: not listed")
            << 4 << "INSERT INTO 测试环节 (路径, 序号, 部门, 岗位, 终止日期) VALUES ('R1', 4, '1', 'P2', '2024-01-01')"
            << true;
        QTest::newRow("at the number, its post gone: not listed")
            << 4 << "INSERT INTO 测试环节 (路径, 序号, 部门, 岗位) VALUES ('R1', 4, '1', 'P9')" << true;
        QTest::newRow("at a number a step read holds") << 3 << "" << true;
        QTest::newRow("at a number read, another user's step there too")
            << 3 << "INSERT INTO 测试环节 (路径, 序号, 部门, 岗位) VALUES ('R1', 3, '1', 'P2')" << false;
        QTest::newRow("at a number read, another user's step moved there")
            << 3 << "UPDATE 测试环节 SET 序号 = 3 WHERE 路径 = 'R1' AND 序号 = 1" << false;
    }
    void insertNumberedTakesTheNumberShown()
    {
        QFETCH(int, number);
        QFETCH(QString, meanwhile);
        QFETCH(bool, stored);
        Fixture f({1, 2, 3});
        Step step;
        step.number = number;
        step.post.departmentCode = QStringLiteral("1");
        step.post.postCode = QStringLiteral("P4");
        const QList<Step> listed = f.path.list(QStringLiteral("R1"));
        OtherUser other(f.env.databaseFile());
        if (!meanwhile.isEmpty())
            other.execWhenProgramStarts(QStringLiteral("BEGIN IMMEDIATE"), meanwhile);
        const auto insert = [&] { return f.path.insertNumbered(step, listed, QStringLiteral("R1")); };
        if (stored) {
            QVERIFY(insert().id > 0);
        } else {
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, insert());
        }
        QCOMPARE(other.interposed(), !meanwhile.isEmpty());
        QCOMPARE(f.env.value("SELECT COUNT(*) FROM 测试环节 WHERE 路径 = 'R1' AND 岗位 = 'P4'").toInt(), stored ? 1 : 0);
    }

    // The route's live steps whose post and department exist, by number then
    // ID, each with its post's names and holder.
    void listsTheRoutesLiveSteps_data()
    {
        QTest::addColumn<bool>("holderRequired");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("holder optional") << false
                                         << QStringList{"1:P3 主管  总部", "2:P1 会计 张三 总部", "2:P2 出纳  总部"};
        QTest::newRow("holder required") << true << QStringList{"2:P1 会计 张三 总部"};
    }
    void listsTheRoutesLiveSteps()
    {
        QFETCH(bool, holderRequired);
        QFETCH(QStringList, listed);
        routes::StepShape shape = kShape;
        shape.holder = holderRequired ? routes::Holder::Required : routes::Holder::Optional;
        Fixture f({2, 2, 1});
        const routes::StepPath<Step> path{shape,
                                          {db::identity(QStringLiteral("ID"), &Step::id),
                                           db::column(QStringLiteral("序号"), &Step::number)}};
        // Ended, or naming a post that is gone: not listed.
        f.addStep("R1", 1, "P2", "2024-01-01");
        f.addStep("R1", 1, "P9");
        QStringList out;
        for (const Step& s : path.list(QStringLiteral("R1")))
            out << QStringLiteral("%1:%2 %3 %4 %5")
                       .arg(s.number)
                       .arg(s.post.postCode, s.post.postName, s.post.holderName, s.post.departmentName);
        QCOMPARE(out, listed);
    }

    // The posts of a department as each kind of picker offers them.
    void offersTheDepartmentsPosts_data()
    {
        QTest::addColumn<organisation::Offered>("offered");
        QTest::addColumn<QStringList>("posts");
        QTest::newRow("with a holder") << organisation::Offered::WithHolder << QStringList{"P1 会计 张三"};
        QTest::newRow("all live posts")
            << organisation::Offered::All << QStringList{"P1 会计 张三", "P2 出纳 ", "P10 新岗 "};
        QTest::newRow("once per current holder")
            << organisation::Offered::PerCurrentHolder << QStringList{"P2 出纳 李四", "P2 出纳 王五"};
    }
    void offersTheDepartmentsPosts()
    {
        QFETCH(organisation::Offered, offered);
        QFETCH(QStringList, posts);
        Fixture f({});
        f.env.exec("UPDATE 岗位信息new SET 终止日期 = '2024-01-01' WHERE 岗位代号 IN ('P3', 'P4')");
        f.env.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES ('P10', '新岗', '1')");
        f.env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E2', '李四'), ('E3', '王五'), ('E4', '赵六')");
        f.env.exec("INSERT INTO 岗位员工new (岗位代号, 员工代号) VALUES ('P2', 'E2'), ('P2', 'E3')");
        f.env.exec("INSERT INTO 岗位员工new (岗位代号, 员工代号, 离岗日期) VALUES ('P1', 'E4', '2024-01-01')");
        QStringList out;
        for (const organisation::ApproverPost& p :
             organisation::DepartmentRecords::approverPosts(QStringLiteral("1"), offered, organisation::PostOrder::CodeLengthAndCode))
            out << p.postCode + ' ' + p.postName + ' ' + p.holderName;
        QCOMPARE(out, posts);
    }
};

QTEST_GUILESS_MAIN(TestRouteSteps)
#include "tst_route_steps.moc"
