/*
 * Checks the employee archive records of cmdlYGDA against a test database that each test builds
 * afresh through TestEnv, with FakeUi catching any message box. The history operations act on the
 * rows of the 工号 held in ArchiveEmployeeCode(), an assignable shared code that the tests set
 * before calling and clear afterwards. History bundles, per history table, the SQL used to seed
 * and read it back; seedHistory and rowsHolding both work from it. Failures take one of two roads:
 * some operations throw db::DbError, which shell::guarded turns into one description box, while
 * others return false or an empty optional and show nothing.
 */
#include "db/db_error.h"
#include "db/sql.h"
#include "organisation/employee_archive_records.h"
#include "shell/error_guard.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QBuffer>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using organisation::ArchiveEmployeeCode;
using organisation::cmdlYGDA;

namespace {

using Columns = QMap<QString, QString>;

// A history table of the archive, as the test seeds it and reads it back.
struct History {
    // An INSERT whose first placeholder takes the 工号 and the next `columns` placeholders each take
    // one written column; seedHistory binds exactly 1 + columns values, so the two must agree.
    QString seed;      // 工号, then each column the operations write
    int columns = 0;   // how many those are
    // The one placeholder is compared with 工号, so binding "E1" marks each row of E1 with a true 本人
    // and every other row with false.
    QString rows;      // every row, with 本人: whether its 工号 is the one bound
    QString stamp;     // Updatedate of the rows of the 工号 bound
    // After an operation on E1, this should find only the seeded rows of other codes, which are
    // never stamped.
    QString unstamped; // the rows never stamped
};

// QMap::value gives a default History for an unknown table: empty SQL and zero columns.
History historyOf(const QString& table)
{
    // Built once, on the first call.
    static const QMap<QString, History> all{
        {"工作经历new",
         {"INSERT INTO 工作经历new (工号, 工作时间, 职位描述, 公司名称, 离职原因, 证明人) VALUES (?, ?, ?, ?, ?, ?)", 5,
          "SELECT *, 工号 = ? AS 本人 FROM 工作经历new", "SELECT Updatedate FROM 工作经历new WHERE 工号 = ?",
          "SELECT ID FROM 工作经历new WHERE Updatedate IS NULL"}},
        {"教育经历new",
         {"INSERT INTO 教育经历new (工号, 学习时间, 毕业学校, 专业, 学历) VALUES (?, ?, ?, ?, ?)", 4,
          "SELECT *, 工号 = ? AS 本人 FROM 教育经历new", "SELECT Updatedate FROM 教育经历new WHERE 工号 = ?",
          "SELECT ID FROM 教育经历new WHERE Updatedate IS NULL"}},
        {"社会关系new",
         {"INSERT INTO 社会关系new (工号, 姓名, 关系, 职业, 联系电话, 工作单位, 家庭地址) VALUES (?, ?, ?, ?, ?, ?, ?)", 6,
          "SELECT *, 工号 = ? AS 本人 FROM 社会关系new", "SELECT Updatedate FROM 社会关系new WHERE 工号 = ?",
          "SELECT ID FROM 社会关系new WHERE Updatedate IS NULL"}},
    };
    return all.value(table);
}

// Two rows of the archive employee "E1", one of "E2" and one with an empty
// 工号, every column "old".
void seedHistory(TestEnv& env, const History& h)
{
    // E1 appears twice so that an operation has to rewrite both of its rows; E2 and the empty code
    // are bystanders that must keep "old".
    for (const QString& code : {QStringLiteral("E1"), QStringLiteral("E1"), QStringLiteral("E2"),
                                QStringLiteral("")}) {
        QVariantList values{code};
        for (int i = 0; i < h.columns; ++i)
            values << QStringLiteral("old");
        env.exec(h.seed, values);
    }
}

// The rows of "E1" (or, with `mine` false, of any other 工号) whose column
// holds the text, as "column = ?" finds them: a Null holds none.
int rowsHolding(const History& h, bool mine, const QString& column, const QString& text)
{
    int n = 0;
    for (const QSqlRecord& r : db::rows(h.rows, {QStringLiteral("E1")}))
        if (r.value(QStringLiteral("本人")).toBool() == mine && !r.isNull(column) && r.value(column).toString() == text)
            ++n;
    return n;
}

// The box a host shows for a failed archive operation: the description alone.
shell::ErrorBox descriptionBox()
{
    shell::ErrorBox box;
    box.style = shell::ErrorStyle::DescriptionOnly;
    return box;
}

} // namespace

// Each slot builds its own TestEnv and FakeUi, so no database or message state carries over from
// one test to the next.
class TestEmployeeArchive : public QObject {
    Q_OBJECT
private slots:
    void historyOperations_data();
    void historyOperations();
    void emptyArchiveCodeTouchesOnlyEmptyCodes();
    void historyFailureShowsDescription();
    void pickList();
    void pickListFailuresAreSilent();
    void pickListUpdateOfAnEntryGoneIsNoSuccess();
    void employees();
    void photos();
    void photoReplacementKeepsOldPhotoOnFailure();
};

// Insert arguments are not given in the table's column order: InsertGZJL puts a2 into 公司名称 and a3
// into 职位描述, while the seed writes 职位描述 before 公司名称. Delete cases expect empty strings.
void TestEmployeeArchive::historyOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("table");
    QTest::addColumn<Columns>("expected");

    QTest::newRow("InsertGZJL") << "InsertGZJL" << "工作经历new"
        << Columns{{"工作时间", "a1"}, {"公司名称", "a2"}, {"职位描述", "a3"},
                   {"离职原因", "a4"}, {"证明人", "a5"}};
    QTest::newRow("DeleteGZJL") << "DeleteGZJL" << "工作经历new"
        << Columns{{"工作时间", ""}, {"公司名称", ""}, {"职位描述", ""}, {"离职原因", ""},
                   {"证明人", ""}};
    QTest::newRow("InsertJYJL") << "InsertJYJL" << "教育经历new"
        << Columns{{"学习时间", "a1"}, {"毕业学校", "a2"}, {"专业", "a3"}, {"学历", "a4"}};
    QTest::newRow("DeleteJYJL") << "DeleteJYJL" << "教育经历new"
        << Columns{{"学习时间", ""}, {"毕业学校", ""}, {"专业", ""}, {"学历", ""}};
    QTest::newRow("InsertSHGX") << "InsertSHGX" << "社会关系new"
        << Columns{{"姓名", "a1"}, {"关系", "a2"}, {"职业", "a3"}, {"联系电话", "a4"},
                   {"工作单位", "a5"}, {"家庭地址", "a6"}};
    QTest::newRow("DeleteSHGX") << "DeleteSHGX" << "社会关系new"
        << Columns{{"姓名", ""}, {"关系", ""}, {"职业", ""}, {"联系电话", ""}, {"工作单位", ""},
                   {"家庭地址", ""}};
}

void TestEmployeeArchive::historyOperations()
{
    QFETCH(QString, operation);
    QFETCH(QString, table);
    QFETCH(Columns, expected);
    TestEnv env;
    FakeUi ui;
    const History h = historyOf(table);
    seedHistory(env, h);
    // This must be set before the operation runs, because the operation picks its rows by this
    // code.
    ArchiveEmployeeCode() = QStringLiteral("E1");

    cmdlYGDA archive;
    if (operation == "InsertGZJL")
        archive.InsertGZJL("a1", "a2", "a3", "a4", "a5");
    else if (operation == "DeleteGZJL")
        archive.DeleteGZJL();
    else if (operation == "InsertJYJL")
        archive.InsertJYJL("a1", "a2", "a3", "a4");
    else if (operation == "DeleteJYJL")
        archive.DeleteJYJL();
    else if (operation == "InsertSHGX")
        archive.InsertSHGX("a1", "a2", "a3", "a4", "a5", "a6");
    else if (operation == "DeleteSHGX")
        archive.DeleteSHGX();
    QVERIFY(ui.messages.isEmpty());

    // No row comes or goes: the operations rewrite the employee's rows.
    QCOMPARE(env.count(h.rows, {"E1"}), 4);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // For a Delete row with 工作时间 = "": both E1 rows hold "", and the E2 and empty-code rows
        // still hold "old", so each count is 2.
        QCOMPARE(rowsHolding(h, true, it.key(), it.value()), 2);
        QCOMPARE(rowsHolding(h, false, it.key(), "old"), 2);
    }
    const QString stamp = env.value(h.stamp, {"E1"}).toString();
    // The stamp must parse in exactly this format; any other format yields an invalid QDateTime.
    QVERIFY(QDateTime::fromString(stamp, "yyyy/MM/dd HH:mm:ss").isValid());
    // The two rows left unstamped are E2's and the empty code's, so both E1 rows received a stamp.
    QCOMPARE(env.count(h.unstamped), 2);
    ArchiveEmployeeCode().clear();
}

void TestEmployeeArchive::emptyArchiveCodeTouchesOnlyEmptyCodes()
{
    TestEnv env;
    FakeUi ui;
    seedHistory(env, historyOf("工作经历new"));
    // An empty code still picks rows: those whose 工号 is empty.
    ArchiveEmployeeCode().clear();
    cmdlYGDA().InsertGZJL("p", "c", "d", "r", "w");
    QCOMPARE(env.count("SELECT ID FROM 工作经历new WHERE 公司名称 = 'c'"), 1);
    // A null QString compares equal to an empty one, so this accepts a stored empty 工号.
    QCOMPARE(env.value("SELECT 工号 FROM 工作经历new WHERE 公司名称 = 'c'").toString(), QString());
    // A value with a quote is stored as typed.
    ArchiveEmployeeCode() = QStringLiteral("E2");
    // The quote and the ampersand must come back unchanged.
    cmdlYGDA().InsertGZJL("p", "O'Neil & Co", "d", "r", "w");
    QCOMPARE(env.value("SELECT 公司名称 FROM 工作经历new WHERE 工号 = 'E2'").toString(),
             QStringLiteral("O'Neil & Co"));
    ArchiveEmployeeCode().clear();
}

void TestEmployeeArchive::historyFailureShowsDescription()
{
    TestEnv env;
    FakeUi ui;
    // Without the table, every InsertJYJL fails in the database.
    env.exec("DROP TABLE 教育经历new");
    // The records show nothing; the host shows the description alone.
    QVERIFY_THROWS_EXCEPTION(db::DbError, cmdlYGDA().InsertJYJL("a", "b", "c", "d"));
    QVERIFY(ui.messages.isEmpty());
    // guarded returns false on a failure and shows a single box, which must carry the error text
    // (with the table name) under the program title, with the Information icon and an Ok button.
    QVERIFY(!shell::guarded([] { cmdlYGDA().InsertJYJL("a", "b", "c", "d"); },
                            descriptionBox()));
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages.first().text.contains("教育经历new"));
    QCOMPARE(ui.messages.first().icon, platform::Icon::Information);
    QCOMPARE(ui.messages.first().title, platform::programTitle());
    QCOMPARE(ui.messages.first().buttons, platform::Buttons::Ok);
}

void TestEmployeeArchive::pickList()
{
    TestEnv env;
    FakeUi ui;
    cmdlYGDA archive;
    QVERIFY(archive.InsertBJLBXX("本科", "学历"));
    QVERIFY(archive.InsertBJLBXX("硕士", "学历"));
    const qint64 id = env.value("SELECT ID FROM 编辑列表信息 WHERE NewAdd_Text = '本科'").toLongLong();
    // UpdateBJLBXX rewrites both texts of the entry found by ID, and the ID is unchanged
    // afterwards.
    archive.UpdateBJLBXX(id, "大专", "学历2");
    QCOMPARE(env.count("SELECT ID FROM 编辑列表信息 WHERE NewAdd_Text = '大专' AND Index_Text = '学历2' AND ID = ?",
                       {id}),
             1);
    QVERIFY(archive.DeleteBJLBXX(id));
    QCOMPARE(env.count("SELECT ID FROM 编辑列表信息"), 1);
    QCOMPARE(env.value("SELECT NewAdd_Text FROM 编辑列表信息").toString(), QStringLiteral("硕士"));
    QVERIFY(ui.messages.isEmpty());
}

void TestEmployeeArchive::pickListFailuresAreSilent()
{
    TestEnv env;
    FakeUi ui;
    env.exec("DROP TABLE 编辑列表信息");
    env.exec("DROP TABLE 员工照片");
    cmdlYGDA archive;
    // These three report failure through their return value alone. UpdateBJLBXX, below, throws
    // instead.
    QVERIFY(!archive.InsertBJLBXX("a", "b"));
    QVERIFY(!archive.DeleteBJLBXX(1));
    QVERIFY(!archive.GetGYZPInfo(QString()).has_value());
    QVERIFY(ui.messages.isEmpty());
    // The update hands its failure on.
    QVERIFY_THROWS_EXCEPTION(db::DbError, archive.UpdateBJLBXX(1, "a", "b"));
    QVERIFY(ui.messages.isEmpty());
}

void TestEmployeeArchive::pickListUpdateOfAnEntryGoneIsNoSuccess()
{
    TestEnv env;
    FakeUi ui;
    cmdlYGDA archive;
    QVERIFY(archive.InsertBJLBXX("本科", "学历"));
    const qint64 id = env.value("SELECT ID FROM 编辑列表信息").toLongLong();
    env.exec("DELETE FROM 编辑列表信息");
    // The entry has been deleted, so the update finds no row; that counts as a failure, and
    // guarded shows the concurrency text rather than a database error.
    QVERIFY(!shell::guarded([&] { archive.UpdateBJLBXX(id, "大专", "学历"); }, descriptionBox()));
    QCOMPARE(ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    QCOMPARE(env.count("SELECT ID FROM 编辑列表信息"), 0);
}

void TestEmployeeArchive::employees()
{
    TestEnv env;
    FakeUi ui;
    // The codes are inserted out of order. The expected order 9, 10, 11, 200 is numeric; text
    // order would put 9 last.
    for (const char* code : {"10", "9", "200", "11"})
        env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES (?, ?)",
                 {QString::fromLatin1(code), QStringLiteral("员工") + QString::fromLatin1(code)});
    cmdlYGDA archive;
    // ID 0 asks for every employee. Each row is whole, so 帐号密码 comes back too.
    const auto all = archive.GetGYDAInfo(0);
    QVERIFY(all.has_value());
    QStringList codes;
    for (const db::WholeRow& r : *all)
        codes << r.value("工号").toString();
    QCOMPARE(codes, QStringList({"9", "10", "11", "200"}));
    QVERIFY(all->first().contains("帐号密码"));

    const qint64 id = env.value("SELECT ID FROM 员工档案 WHERE 工号 = '200'").toLongLong();
    const auto one = archive.GetGYDAInfo(id);
    QVERIFY(one.has_value());
    QCOMPARE(one->size(), 1);
    QCOMPARE(one->first().value("姓名").toString(), QStringLiteral("员工200"));
    // A negative ID also lists all four rows. An ID that matches nothing still returns a value,
    // just an empty one.
    QCOMPARE(archive.GetGYDAInfo(-3)->size(), 4);
    QCOMPARE(archive.GetGYDAInfo(9999)->size(), 0);

    env.exec("DROP TABLE 员工档案");
    // A failed read returns no value and shows nothing.
    QVERIFY(!archive.GetGYDAInfo(0).has_value());
    QVERIFY(ui.messages.isEmpty());
}

void TestEmployeeArchive::photos()
{
    TestEnv env;
    FakeUi ui;
    cmdlYGDA archive;
    // The length is given explicitly so that every byte of the literal is stored.
    QByteArray first("\x89PNG first", 10);
    QByteArray second(3000, '\x07');
    // a and b are passed unopened and c already open, so InsertYGZP is expected to read from a
    // QBuffer in either state.
    QBuffer a(&first), b(&second);
    archive.InsertYGZP("1001", a);
    // A second photo for the same 工号 replaces the first: one row is left, and it holds `second`.
    archive.InsertYGZP("1001", b);
    QByteArray other("other");
    QBuffer c(&other);
    c.open(QIODevice::ReadOnly);
    archive.InsertYGZP("1002", c);

    QCOMPARE(env.count("SELECT ID FROM 员工照片 WHERE 工号 = '1001'"), 1);
    const auto mine = archive.GetGYZPInfo("1001");
    QVERIFY(mine.has_value());
    QCOMPARE(mine->size(), 1);
    QCOMPARE(mine->first().value("照片").toByteArray(), second);
    // An empty 工号 lists the photos of every employee.
    QCOMPARE(archive.GetGYZPInfo(QString())->size(), 2);

    archive.DeleteYGZP("1001");
    QCOMPARE(archive.GetGYZPInfo("1001")->size(), 0);
    QCOMPARE(archive.GetGYZPInfo(QString())->size(), 1);
    QVERIFY(ui.messages.isEmpty());
}

void TestEmployeeArchive::photoReplacementKeepsOldPhotoOnFailure()
{
    TestEnv env;
    FakeUi ui;
    cmdlYGDA archive;
    QByteArray first("first");
    QBuffer a(&first);
    archive.InsertYGZP("1001", a);
    // This trigger refuses every insert into 员工照片, so the replacement below fails at its insert.
    env.exec("CREATE TRIGGER refuse_photo BEFORE INSERT ON 员工照片 "
             "BEGIN SELECT RAISE(ABORT, 'photo refused'); END");
    QByteArray second("second");
    QBuffer b(&second);
    QVERIFY(!shell::guarded([&] { archive.InsertYGZP("1001", b); },
                            descriptionBox()));
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages.first().text.contains("photo refused"));
    // The first photo must survive the refused insert, so the old row cannot be gone once the
    // replacement fails.
    QCOMPARE(env.value("SELECT 照片 FROM 员工照片 WHERE 工号 = '1001'").toByteArray(), first);
}

// The class is declared in this .cpp file, so the moc output has to be included here for Q_OBJECT
// to link.
QTEST_MAIN(TestEmployeeArchive)
#include "tst_employee_archive.moc"
