// The shell's rules without a window: the trims a save applies, characters
// counted as code points, the validator a held box carries, and the stamp
// every stamped write reads, with its clock fixed.
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/stamp_rules.h"

#include <QTest>

class TestShellRules : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a text, what trimming blanks leaves and what trimming all whitespace leaves.
    // Blank trimming removes only spaces at the ends, so "\t a \r\n" keeps its tab and line break.
    // The whitespace trim removes them too, and also U+3000, which leaves "码".
    void trims_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("blanks");
        QTest::addColumn<QString>("whitespace");
        QTest::newRow("blanks around") << "  a b  " << "a b" << "a b";
        QTest::newRow("tabs and line breaks stay") << "\t a \r\n" << "\t a \r\n" << "a";
        QTest::newRow("blanks inside tabs") << " \t a \t " << "\t a \t" << "a";
        QTest::newRow("ideographic space stays") << "\u3000码 " << "\u3000码" << "码";
        QTest::newRow("blanks only") << "   " << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    // Trim::Blanks must give the same result as trimBlanks, and Trim::None must return the text
    // unchanged.
    void trims()
    {
        QFETCH(QString, text);
        QFETCH(QString, blanks);
        QFETCH(QString, whitespace);
        QCOMPARE(shell::trimBlanks(text), blanks);
        QCOMPARE(shell::applyTrim(text, shell::Trim::Blanks), blanks);
        QCOMPARE(shell::applyTrim(text, shell::Trim::Whitespace), whitespace);
        QCOMPARE(shell::applyTrim(text, shell::Trim::None), text);
    }

    // An edit over the limit is cut to it, as a plain maximum length cuts;
    // one bringing a character the box does not take is refused whole ("~").
    void theValidatorHoldsEdits_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("trim");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<bool>("codePart");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("held");
        // The trim is stored as an int in the data table and turned back into shell::Trim when the
        // rule is built.
        const int none = int(shell::Trim::None), blanks = int(shell::Trim::Blanks);
        QTest::newRow("at the limit") << 3 << none << "" << false << "abc" << "abc";
        QTest::newRow("over the limit: cut") << 3 << none << "" << false << "abcd" << "abc";
        // Each emoji is two UTF-16 units, so three make six units. The limit counts them as three
        // characters, and a fourth is cut whole, never split into half a pair.
        QTest::newRow("emoji count once") << 3 << none << "" << false << "😀😁😂" << "😀😁😂";
        QTest::newRow("emoji cut whole") << 3 << none << "" << false << "😀😁😂😃" << "😀😁😂";
        // Blanks the save will trim do not count toward the limit: "  abc  " is seven long but
        // trims to "abc".
        QTest::newRow("blanks the save trims") << 3 << blanks << "" << false << "  abc  " << "  abc  ";
        // A one-line box takes no tab: it becomes a blank, which the save trims.
        QTest::newRow("a tab becomes a blank") << 3 << blanks << "" << false << "\tabc" << " abc";
        // The tab turns into a blank, and the trimmed text "abcd" is four characters against a
        // limit of three, so the edit is cut to " abc".
        QTest::newRow("a tab then too long: cut") << 3 << blanks << "" << false << "\tabcd" << " abc";
        // With codePart set, only the code part is held to the limit, so the long name after it
        // passes. "abcd 名称" is held as "abc".
        QTest::newRow("the code part only") << 3 << none << "" << true << " abc 很长的名称" << " abc 很长的名称";
        QTest::newRow("a code too long: cut") << 3 << none << "" << true << "abcd 名称" << "abc";
        // A limit of 0 sets no length, and only the allowed characters are taken. "12a" is refused
        // whole.
        QTest::newRow("only digits") << 0 << none << "0123456789" << false << "12a" << "~";
        QTest::newRow("one point") << 0 << none << "0123456789." << false << "1.5" << "1.5";
        QTest::newRow("a second point") << 0 << none << "0123456789." << false << "1.5.2" << "~";
    }
    void theValidatorHoldsEdits()
    {
        QFETCH(int, limit);
        QFETCH(int, trim);
        QFETCH(QString, allowed);
        QFETCH(bool, codePart);
        QFETCH(QString, input);
        QFETCH(QString, held);
        shell::InputRule rule;
        rule.setLimit(limit, shell::Trim(trim));
        // The second argument is true only when the allowed set contains a point, which is what
        // gives the point rows their one-point rule.
        rule.setAllowed(allowed, allowed.contains(QLatin1Char('.')));
        rule.setCodePartOnly(codePart);
        // The cursor is placed at the end, as if the text had been typed. validate may rewrite
        // input in place, and that rewritten text is what an accepted row must hold.
        int pos = int(input.size());
        const bool taken = rule.validate(input, pos) == QValidator::Acceptable;
        QCOMPARE(taken ? input : QStringLiteral("~"), held);
    }

    // The stamp takes the current user's code and name. Its time is formatted as year/month/day
    // hour:minute:second, and its day as year-month-day, both from the clock installed here.
    void stampsReadTheFixedClock()
    {
        shell::currentUser().UserCode = QStringLiteral("1002");
        shell::currentUser().UserName = QStringLiteral("王五");
        const QDateTime fixed(QDate(2026, 3, 4), QTime(7, 8, 9));
        shell::setStampClock([fixed] { return fixed; });
        const shell::Stamp s = shell::Stamp::now();
        QCOMPARE(s.operatorCode, QStringLiteral("1002"));
        QCOMPARE(s.operatorName, QStringLiteral("王五"));
        QCOMPARE(s.time(), QStringLiteral("2026/03/04 07:08:09"));
        QCOMPARE(s.day(), QStringLiteral("2026-03-04"));
        QCOMPARE(shell::stampClock(), fixed);

        // An empty function puts the real clock back. Its reading must then fall between two
        // readings of the system time.
        shell::setStampClock({});
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = shell::stampClock();
        QVERIFY(now >= before && now <= QDateTime::currentDateTime());
    }
};

QTEST_GUILESS_MAIN(TestShellRules)
#include "tst_shell_rules.moc"
