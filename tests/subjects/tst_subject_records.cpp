// The subject records' own rules: a changed code takes its children along,
// and a subject's category is the stored category it names.
#include "subjects/subject_records.h"
#include "support/subject_data.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;
using subjects::AccountingSubject;
using subjects::SubjectRecords;

namespace {

// Every seeded subject gets the name 名 followed by its code, so names differ per code, and its
// category stays Null unless one is given.
void addSubject(TestEnv& env, const QString& code, const QVariant& parent,
                const QVariant& category = QVariant())
{
    testing::addSubject(env, {code, "名" + code, parent, category});
}

// "code<parent" for every subject, in code order.
QStringList parents(TestEnv& env)
{
    // Only the codes in this fixed list are looked up, in list order, so 9901 never appears here
    // and is checked on its own.
    QStringList out;
    for (const QString& code : QStringList{"10", "20", "1001", "1002", "100101", "30", "3001"}) {
        // Codes with no row are skipped. After renumbering 10 to 20, "10" drops out and "20" takes
        // its place, and a Null parent reads as empty text, as in "20<".
        if (env.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = ?", {code}) == 1)
            out << code + '<'
                       + env.value("SELECT 上级科目代号 FROM 财务科目 WHERE 科目代号 = ?", {code}).toString();
    }
    return out;
}

// The name 新 plus the code lets the test tell a written record from a seeded one, whose name
// starts with 名.
AccountingSubject subject(const QString& code, const QString& parent)
{
    AccountingSubject s;
    s.code = code;
    s.name = "新" + code;
    s.parent = parent;
    return s;
}

} // namespace

class TestSubjectRecords : public QObject {
    Q_OBJECT
private slots:
    void update_data();
    void update();
    void detailReadsTheNamedCategory();
};

void TestSubjectRecords::update_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("expected");

    // Renumbering 10 to 20 repoints the rows that named 10 (1001 and 1002), while 100101 still
    // names 1001.
    QTest::newRow("renumbered: the children follow, the grandchildren keep their parent")
        << "10" << "20" << true << QStringList{"20<", "1001<20", "1002<20", "100101<1001", "30<", "3001<30"};
    QTest::newRow("same code: nobody else is touched")
        << "1001" << "1001" << true << QStringList{"10<", "1001<10", "1002<10", "100101<1001", "30<", "3001<30"};
    // Code 99 has no row of its own, so update reports nothing found and every seeded parent,
    // including 9901's parent 99, stays as seeded.
    QTest::newRow("stored code gone: nothing changes")
        << "99" << "30" << false << QStringList{"10<", "1001<10", "1002<10", "100101<1001", "30<", "3001<30"};
}

void TestSubjectRecords::update()
{
    QFETCH(QString, stored);
    QFETCH(QString, newCode);
    QFETCH(bool, found);
    QFETCH(QStringList, expected);
    TestEnv env;
    addSubject(env, "10", QVariant());
    addSubject(env, "1001", "10");
    addSubject(env, "1002", "10");
    addSubject(env, "100101", "1001");
    addSubject(env, "30", QVariant());
    addSubject(env, "3001", "30");
    // A row naming the missing code as its parent stays as it is.
    addSubject(env, "9901", "99");

    // The written parent matches the seeded one: none for 10 and 10 for 1001. So the expected
    // lists differ from the seed only by the code change.
    const QString parent = stored == "10" ? QString() : QStringLiteral("10");
    // A present result means the stored code was found. The stamp's user U1 is checked afterwards
    // in CzyDH.
    QCOMPARE(SubjectRecords::update(stored, subject(newCode, parent), shell::Stamp("U1", shell::stampClock())).has_value(), found);
    QCOMPARE(parents(env), expected);
    QCOMPARE(env.value("SELECT 上级科目代号 FROM 财务科目 WHERE 科目代号 = '9901'").toString(),
             QStringLiteral("99"));
    // Name and user are read under the new code only when a row was written.
    if (found) {
        QCOMPARE(env.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = ?", {newCode}).toString(),
                 "新" + newCode);
        QCOMPARE(env.value("SELECT CzyDH FROM 财务科目 WHERE 科目代号 = ?", {newCode}).toString(),
                 QStringLiteral("U1"));
    }
}

void TestSubjectRecords::detailReadsTheNamedCategory()
{
    TestEnv env;
    // Only 差旅 is stored as a category, so 6602's 已删类别 names nothing.
    env.exec("INSERT INTO 科目类别 (类别, 税额科目) VALUES ('差旅', '2221')");
    addSubject(env, "6601", QVariant(), "差旅");
    addSubject(env, "6602", QVariant(), "已删类别");
    // Budget and expense item are set in the table while non-budget and other stay unset, so each
    // flag is shown to be read from its own column.
    env.exec("UPDATE 财务科目 SET 预算 = 1, 支出项 = 1, 备注 = '注' WHERE 科目代号 = '6601'");

    const auto named = SubjectRecords::detail("6601");
    QVERIFY(named);
    QCOMPARE(named->subject.category, QStringLiteral("差旅"));
    // The tax code comes from the category row's 税额科目 and not from the subject.
    QCOMPARE(named->taxCode, QStringLiteral("2221"));
    QVERIFY(named->subject.budget && named->subject.expenseItem);
    QVERIFY(!named->subject.nonBudget && !named->subject.other);
    QCOMPARE(named->subject.remark, QStringLiteral("注"));
    QCOMPARE(named->subject.parent, QString());

    // A category that is no longer stored reads as none.
    const auto dangling = SubjectRecords::detail("6602");
    QVERIFY(dangling);
    QCOMPARE(dangling->subject.category, QString());
    QCOMPARE(dangling->taxCode, QString());
    // A code with no row gives an empty result rather than an empty record.
    QVERIFY(!SubjectRecords::detail("7777"));
}

QTEST_MAIN(TestSubjectRecords)
#include "tst_subject_records.moc"
