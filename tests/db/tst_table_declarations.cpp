// Every table the program declares agrees with the embedded schema: each
// column exists there with a type its record member can hold, and each
// column or table left out of the as-read guard says why.

#include "db/table.h"

#include <QTest>

class TestTableDeclarations : public QObject {
    Q_OBJECT
private slots:
    void everyDeclarationMatchesTheSchema()
    {
        const QList<const db::TableShape*> tables = db::TableShape::declared();
        QVERIFY(!tables.isEmpty());
        QStringList problems;
        for (const db::TableShape* t : tables) {
            problems << db::schemaMismatches(*t);
            for (const db::TableShape::ColumnShape& c : t->shape())
                if ((c.roles & db::Unchecked) && c.note.trimmed().isEmpty())
                    problems << t->name() + "." + c.name + ": unchecked without a reason";
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestTableDeclarations)
#include "tst_table_declarations.moc"
