// Every table the program declares agrees with the embedded schema: each
// column exists there with a type its record member can hold, and each
// column or table left out of the as-read guard says why. Each table is
// declared once, so it has one write path, and none is left unguarded for a
// window's sake.

#include "db/table.h"

#include <QTest>

class TestTableDeclarations : public QObject {
    Q_OBJECT
private slots:
    // Gathers the problems of every declared table before failing, so a single run lists every
    // mismatch together instead of stopping at the first.
    void everyDeclarationMatchesTheSchema()
    {
        const QList<const db::TableShape*> tables = db::TableShape::declared();
        // Without this, an empty list of declarations would let the loop below pass without
        // checking anything.
        QVERIFY(!tables.isEmpty());
        QStringList problems;
        for (const db::TableShape* t : tables) {
            problems << db::schemaMismatches(*t);
            // A column with the Unchecked role must give a reason in its note; the note is trimmed
            // first, so a note of blanks counts as no reason.
            for (const db::TableShape::ColumnShape& c : t->shape())
                if ((c.roles & db::Unchecked) && c.note.trimmed().isEmpty())
                    problems << t->name() + "." + c.name + ": unchecked without a reason";
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void everyTableHasOneWritePath()
    {
        const QStringList problems = db::declarationProblems(db::TableShape::declared());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void aSecondDeclarationOrAWindowsReasonIsCaught_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unguarded");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a table declared again") << "预算体系索引" << "" << "预算体系索引: declared 2 times";
        // The name is spelled in another letter case, yet the problem is expected under
        // GroupPrivilege, so a clash is found whatever the case.
        QTest::newRow("in another case") << "grouppRIVILEGE" << "" << "GroupPrivilege: declared 2 times";
        // These three reasons speak of a tab, a Window and a box, and each must be flagged as
        // leaving the table unguarded for a window's sake.
        QTest::newRow("unguarded for a tab")
            << "kit_steps" << "the path tab writes its own" << "kit_steps: unguarded for a window's sake";
        QTest::newRow("unguarded for a window")
            << "kit_steps" << "the Window reads it" << "kit_steps: unguarded for a window's sake";
        QTest::newRow("unguarded for a box")
            << "kit_steps" << "each change of its box stores it" << "kit_steps: unguarded for a window's sake";
    }
    void aSecondDeclarationOrAWindowsReasonIsCaught()
    {
        QFETCH(QString, name);
        QFETCH(QString, unguarded);
        QFETCH(QString, problem);
        struct Row {
            qint64 id = 0;
        };
        // Problems in the real declarations form a baseline. removeOne takes away one occurrence
        // per baseline entry, so a problem that the extra declaration makes appear again still
        // counts as new.
        const QStringList before = db::declarationProblems(db::TableShape::declared());
        // The test relies on constructing `again` being enough to add it to declared(): one
        // identity column and the row's Unguarded reason.
        const db::Table<Row> again{name, {db::identity(QStringLiteral("ID"), &Row::id)}, db::Unguarded{unguarded}};
        QStringList added = db::declarationProblems(db::TableShape::declared());
        for (const QString& p : before)
            added.removeOne(p);
        // Exactly one new problem is expected; only its start is compared, so any text after the
        // expected prefix is not checked.
        QVERIFY2(added.size() == 1 && added.first().startsWith(problem), qPrintable(added.join('\n')));
    }

    void aReasonOfTheRecordsOwnPasses()
    {
        struct Row {
            qint64 id = 0;
        };
        const db::Table<Row> log{QStringLiteral("kit_log"), {db::identity(QStringLiteral("ID"), &Row::id)},
                                 db::Unguarded{QStringLiteral("rows only appended, a log; formulas replaced whole")}};
        // Checked with a list of just this table, so problems in other declarations cannot affect
        // the result; a reason about how the rows are written passes.
        QVERIFY(db::declarationProblems({&log}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTableDeclarations)
#include "tst_table_declarations.moc"
