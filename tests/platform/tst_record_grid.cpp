// The record grid alone: what the column map shows, the keys it carries, an
// in-cell edit reaching the record, finding and changing rows by key, the
// widening rule, a refill that keeps the current record, and two grids over
// one list.
#include "platform/record_grid.h"
#include "support/grid_editors.h"
#include "support/window_fixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using platform::FlexGrid;
using platform::RecordGrid;
using platform::RecordList;

namespace {

struct Item {
    qint64 id = 0;
    QString code;
    QString name;
    bool live = true;
    QString deptCode;
};

enum Col { ColNo, ColCode, ColName, ColLive, ColDept, ColId };

Item item(qint64 id, const QString& code, const QString& name, bool live = true)
{
    return Item{id, code, name, live, QStringLiteral("D") + code};
}

QVariant idOf(const Item& i)
{
    return i.id;
}

struct Grid {
    Grid() : records(&grid, idOf) { setUp(); }
    // A grid over a list the test holds.
    explicit Grid(RecordList<Item>& list) : records(&grid, list) { setUp(); }
    void setUp()
    {
        grid.setFormatString(QStringLiteral("<序|<代号|<名称|^在用|<部门|"));
        grid.resize(600, 300);
        records.numberColumn(ColNo)
            .column(ColCode, [](const Item& i) { return i.code; })
            .editedColumn(
                ColName, [](const Item& i) { return i.name; }, [](Item& i, const QString& text) { i.name = text; },
                platform::AlignRightCenter)
            .column(ColLive, RecordGrid<Item>::yesNo([](const Item& i) { return i.live; }, QStringLiteral("否")))
            .keyedColumn(ColDept, [](const Item& i) { return i.name; }, [](const Item& i) { return i.deptCode; })
            .column(ColId, [](const Item& i) { return i.id; });
        grid.setTextEditor(ColName, QStringLiteral("Text1"), [this](int row) { records.cellEdited(row, ColName); });
    }
    QString row(int r) const
    {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        return cells.join(QLatin1Char('|'));
    }
    FlexGrid grid;
    RecordGrid<Item> records;
};

} // namespace

class TestRecordGrid : public QObject {
    Q_OBJECT
private slots:
    void columnMapShowsRecordsWithKeys()
    {
        Grid g;
        g.records.setRecords({item(7, "01", "甲"), item(3, "02", "乙", false)});
        QCOMPARE(g.grid.rows(), 3);
        QCOMPARE(g.row(1), QStringLiteral("1|01|甲|是|甲|7"));
        QCOMPARE(g.row(2), QStringLiteral("2|02|乙|否|乙|3"));
        QCOMPARE(g.grid.rowData(2).toLongLong(), 3);
        QCOMPARE(g.grid.cellKey(2, ColDept).toString(), QStringLiteral("D02"));
        QCOMPARE(g.grid.colAlignment(ColName), int(platform::AlignRightCenter));
        QCOMPARE(g.records.record(2)->code, QStringLiteral("02"));
        QVERIFY(!g.records.record(0));
        QVERIFY(!g.records.record(3));
        QVERIFY(g.records.isDataRow(2) && !g.records.isDataRow(0) && !g.records.isDataRow(3));
    }

    void rowsFoundAndChangedByKey()
    {
        Grid g;
        g.records.setRecords({item(7, "01", "甲"), item(3, "02", "乙"), item(9, "03", "丙")});
        QCOMPARE(g.records.rowOf(3), 2);
        QCOMPARE(g.records.rowOf(42), -1);
        QCOMPARE(g.records.rowOf(QVariant()), -1);

        Item changed = *g.records.find(3);
        changed.name = QStringLiteral("乙二");
        changed.live = false;
        QCOMPARE(g.records.replace(changed), 2);
        QCOMPARE(g.row(2), QStringLiteral("2|02|乙二|否|乙二|3"));

        QCOMPARE(g.records.append(item(11, "04", "丁")), 4);
        QCOMPARE(g.row(4), QStringLiteral("4|04|丁|是|丁|11"));
        QCOMPARE(g.grid.cellKey(4, ColDept).toString(), QStringLiteral("D04"));

        g.records.remove(7);
        QCOMPARE(g.records.count(), 3);
        QCOMPARE(g.row(1), QStringLiteral("1|02|乙二|否|乙二|3"));
        QCOMPARE(g.row(3), QStringLiteral("3|04|丁|是|丁|11"));
        QCOMPARE(g.records.record(3)->id, 11);
        g.records.remove(42); // not listed: nothing happens
        QCOMPARE(g.records.count(), 3);
    }

    void inCellEditReachesTheRecord()
    {
        Grid g;
        g.grid.show();
        g.records.setRecords({item(7, "01", "甲"), item(3, "02", "乙")});
        g.grid.setCurrent(2, ColName);
        g.grid.activate(2, ColName);
        QVERIFY(testing::editorShown(&g.grid, QStringLiteral("Text1")));
        QVERIFY(testing::typeIntoEditor(&g.grid, QStringLiteral("乙改")));
        QCOMPARE(g.records.record(2)->name, QStringLiteral("乙改"));
        QCOMPARE(g.records.record(1)->name, QStringLiteral("甲"));
    }

    void rewriteShowsTheRecordAndKeepsOtherTexts()
    {
        Grid g;
        g.grid.setCols(ColId + 2); // one column the map does not fill
        g.records.setRecords({item(7, "01", "甲")});
        g.grid.setTextMatrix(1, ColId + 1, QStringLiteral("保存"));
        g.grid.setTextMatrix(1, ColName, QStringLiteral("乙")); // typed over, not yet in the record
        Item i = *g.records.record(1);
        i.code = QStringLiteral("01a");
        g.records.replace(i);
        QCOMPARE(g.grid.textMatrix(1, ColCode), QStringLiteral("01a"));
        QCOMPARE(g.grid.textMatrix(1, ColName), QStringLiteral("甲"));
        QCOMPARE(g.grid.textMatrix(1, ColId + 1), QStringLiteral("保存"));
    }

    void refillKeepsTheCurrentRecord_data()
    {
        QTest::addColumn<QList<qint64>>("after");
        QTest::addColumn<int>("current");
        QTest::newRow("moved down") << QList<qint64>{1, 2, 3} << 3;
        QTest::newRow("moved up") << QList<qint64>{3} << 1;
        QTest::newRow("gone") << QList<qint64>{1, 2} << -1;
    }
    void refillKeepsTheCurrentRecord()
    {
        QFETCH(QList<qint64>, after);
        QFETCH(int, current);
        Grid g;
        g.records.setRecords({item(2, "02", "乙"), item(3, "03", "丙")});
        g.records.selectRow(2);
        QCOMPARE(g.records.current()->id, 3);
        QList<Item> items;
        for (qint64 id : after)
            items << item(id, QString::number(id), QString::number(id));
        g.records.setRecords(items);
        if (current < 0)
            QVERIFY(!g.records.current() || g.records.current()->id != 3);
        else
            QCOMPARE(g.records.currentRow(), current);
    }

    void widensToTheTextAndNeverNarrows()
    {
        Grid g;
        g.grid.setColWidthTwips(ColName, 600);
        g.grid.setColWidthTwips(ColCode, 3000);
        g.grid.setColWidthTwips(ColId, 0);
        const QString longName = QStringLiteral("一个很长很长很长很长的名称");
        g.records.setRecords({item(1, "01", "甲"), item(2, "02", longName)});
        g.records.widenToText(ColCode, ColId);
        QVERIFY(g.grid.colWidthTwips(ColName) >= g.grid.textWidthTwips(longName) + 90);
        QCOMPARE(g.grid.colWidthTwips(ColCode), 3000); // wider than its text: kept
        QCOMPARE(g.grid.colWidthTwips(ColId), 0);      // hidden: stays hidden
        const int wide = g.grid.colWidthTwips(ColName);
        g.records.setRecords({item(1, "01", "甲")});
        g.records.widenToText(ColCode, ColName);
        QCOMPARE(g.grid.colWidthTwips(ColName), wide);
        g.records.replace(item(1, "01", longName + longName));
        g.records.widenRowToText(1, ColName, ColName);
        QVERIFY(g.grid.colWidthTwips(ColName) > wide);
    }

    // A widening declared with the column map follows the list: a fill
    // widens to every row, an append or a change (a write through the list,
    // an edit in the cell) to that row, each with its own margin; none
    // narrows a column.
    void widensAsTheListChanges()
    {
        Grid g;
        g.grid.setColWidthTwips(ColCode, 300);
        g.grid.setColWidthTwips(ColName, 300);
        g.records.widenAsListed(ColCode, ColCode);
        g.records.widenAsListed(ColName, ColName, 600);
        const QString name = QStringLiteral("一个很长的名称");
        const auto fits = [&g](int col, const QString& text, int margin) {
            return g.grid.colWidthTwips(col) >= g.grid.textWidthTwips(text) + margin + g.grid.cellPaddingTwips();
        };
        g.records.setRecords({item(1, "0755-83000001", "甲"), item(2, "02", name)});
        QVERIFY(fits(ColCode, QStringLiteral("0755-83000001"), 90));
        QVERIFY(fits(ColName, name, 600));
        const int filled = g.grid.colWidthTwips(ColName);
        g.records.append(item(3, "03", name + name));
        QVERIFY(fits(ColName, name + name, 600));
        const int appended = g.grid.colWidthTwips(ColName);
        QVERIFY(appended > filled);
        g.records.change(1, [&name](Item& i) { i.name = name + name + name; });
        QVERIFY(fits(ColName, name + name + name, 600));
        QVERIFY(g.grid.colWidthTwips(ColName) > appended);
        const int changed = g.grid.colWidthTwips(ColName);
        g.grid.show();
        g.grid.setCurrent(2, ColName);
        g.grid.activate(2, ColName);
        QVERIFY(testing::typeIntoEditor(&g.grid, name + name + name + name));
        QCOMPARE(g.records.record(2)->name, name + name + name + name);
        QVERIFY(fits(ColName, name + name + name + name, 600));
        QVERIFY(g.grid.colWidthTwips(ColName) > changed);
        const int widest = g.grid.colWidthTwips(ColName);
        g.records.setRecords({item(1, "01", "甲")});
        QCOMPARE(g.grid.colWidthTwips(ColName), widest);
        // A grid that declares none widens nothing by itself.
        Grid plain;
        plain.grid.setColWidthTwips(ColName, 300);
        const int narrow = plain.grid.colWidthTwips(ColName);
        plain.records.setRecords({item(1, "01", name)});
        QCOMPARE(plain.grid.colWidthTwips(ColName), narrow);
    }

    // Widening gives each column what measuring every cell as shown gives:
    // texts the record holds, numbers, the row's number, a text set on a
    // cell over its record's, a bold look and a bold cell.
    void widensToWhatEveryCellShows()
    {
        Grid g;
        g.records.textColumn(ColCode, &Item::code).look([](const Item& i, int col) {
            return !i.live && col == ColCode ? FlexGrid::CellLook{{}, {}, true} : FlexGrid::CellLook();
        });
        QList<Item> items;
        for (int i = 0; i < 120; ++i) {
            items << item(i * 7919 % 100003, QStringLiteral("代号%1").arg(i * 37 % 101),
                          QStringLiteral("名称%1").arg(i), i % 3 != 0);
        }
        g.records.setRecords(items);
        g.grid.setTextMatrix(5, ColName, QStringLiteral("一个只在格中写下的很长的名称"));
        g.grid.setCellBold(9, ColDept, true);
        for (int c = ColNo; c <= ColId; ++c)
            g.grid.setColWidthTwips(c, FlexGrid::kTwipsPerPixel);
        g.records.widenToText(ColNo, ColId);
        const int margin = 90 + g.grid.cellPaddingTwips();
        // No column is narrower than the header lets it be.
        const int least = g.grid.horizontalHeader()->minimumSectionSize() * FlexGrid::kTwipsPerPixel;
        for (int c = ColNo; c <= ColId; ++c) {
            int widest = 0;
            for (int r = 1; r < g.grid.rows(); ++r)
                widest = std::max(widest, g.grid.textWidthTwips(g.grid.textMatrix(r, c), g.grid.cellBold(r, c)));
            QCOMPARE(g.grid.colWidthTwips(c), std::max(widest + margin, least));
        }
    }

    // A bold cell is measured in the bold font, by the whole list and by its row.
    void boldCellsWidenToTheirBoldText()
    {
        Grid g;
        const QString name = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
        g.records.setRecords({item(1, "01", name), item(2, "02", "甲")});
        g.grid.setCellBold(1, ColName, true);
        g.grid.setColWidthTwips(ColName, 300);
        g.records.widenToText(ColName, ColName);
        QVERIFY(g.grid.textWidthTwips(name, true) > g.grid.textWidthTwips(name));
        QVERIFY(g.grid.colWidthTwips(ColName) >= g.grid.textWidthTwips(name, true) + 90);
        g.grid.setColWidthTwips(ColName, 300);
        g.records.widenRowToText(1, ColName, ColName);
        QVERIFY(g.grid.colWidthTwips(ColName) >= g.grid.textWidthTwips(name, true) + 90);
    }

    // A record's look is asked as its cells are shown: a changed record
    // shows its new look, and a bold look is measured in the bold font.
    void looksFollowTheRecords()
    {
        Grid g;
        const QString name = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
        g.records.look([](const Item& i, int col) {
            return !i.live && col == ColName ? FlexGrid::CellLook{Qt::red, Qt::yellow, true} : FlexGrid::CellLook();
        });
        g.records.setRecords({item(1, "01", name, false), item(2, "02", "甲")});
        QVERIFY(g.grid.cellBold(1, ColName));
        QCOMPARE(g.grid.cellForeground(1, ColName), QColor(Qt::red));
        QCOMPARE(g.grid.cellBackground(1, ColName), QColor(Qt::yellow));
        QVERIFY(!g.grid.cellBold(1, ColCode));
        QVERIFY(!g.grid.cellBold(2, ColName));
        g.grid.setColWidthTwips(ColName, 300);
        g.records.widenToText(ColName, ColName);
        QVERIFY(g.grid.colWidthTwips(ColName) >= g.grid.textWidthTwips(name, true) + 90);

        g.records.list().change(0, [](Item& i) { i.live = true; });
        g.records.list().change(1, [](Item& i) { i.live = false; });
        QVERIFY(!g.grid.cellBold(1, ColName));
        QCOMPARE(g.grid.cellBackground(1, ColName), QColor());
        QVERIFY(g.grid.cellBold(2, ColName));
    }

    // A column of a text made from the record (beside the value its cell
    // holds, or alone) shows that text and is widened to the widest of them.
    void madeTextColumnsShowAndWidenToTheirText()
    {
        Grid g;
        g.records.madeTextColumn(ColName, [](const Item& i) { return i.name + QStringLiteral("号楼"); })
            .madeTextColumn(
                ColId, [](const Item& i) { return QString::number(i.id); }, [](const Item& i) { return QVariant(i.id); });
        g.grid.setColWidthTwips(ColName, 300);
        g.grid.setColWidthTwips(ColId, 60);
        g.records.setRecords({item(1, "01", "甲"), item(123456789, "02", "滨江大道翠湖花园")});
        QCOMPARE(g.grid.textMatrix(2, ColName), QStringLiteral("滨江大道翠湖花园号楼"));
        QCOMPARE(g.grid.textMatrix(2, ColId), QStringLiteral("123456789"));
        g.records.widenToText(ColName, ColId);
        QVERIFY(g.grid.colWidthTwips(ColName) >= g.grid.textWidthTwips(QStringLiteral("滨江大道翠湖花园号楼")) + 90);
        QVERIFY(g.grid.colWidthTwips(ColId) >= g.grid.textWidthTwips(QStringLiteral("123456789")) + 90);
        QCOMPARE(testing::cutCells(&g.grid), QStringList());
    }

    // A column widened to its texts shows each whole: the margin comes on
    // top of the room the view takes around a cell's text.
    void widenedColumnsShowTheirTextsWhole()
    {
        Grid g;
        g.grid.setColWidthTwips(ColId, 0);
        g.records.setRecords({item(1, "01", "翠湖花园"), item(2, "0755-83000001", "滨江大道88号")});
        g.records.widenToText(ColNo, ColId);
        QCOMPARE(testing::cutCells(&g.grid), QStringList());
        g.records.append(item(3, "0755-831000019", "翠湖花园管理处翠湖花园"));
        g.records.widenRowToText(3, ColNo, ColId);
        QCOMPARE(testing::cutCells(&g.grid), QStringList());
    }

    // A grid given a larger font measures its texts in it: what an earlier
    // widening learnt of the old font is not used again.
    void widensInTheFontNowSet()
    {
        Grid g;
        g.grid.setColWidthTwips(ColId, 0);
        const QString name = QStringLiteral("滨江大道88号翠湖花园");
        g.records.setRecords({item(1, "01", name)});
        g.records.widenToText(ColNo, ColId);
        const int before = g.grid.colWidthTwips(ColName);
        QFont larger = g.grid.font();
        if (larger.pointSizeF() > 0)
            larger.setPointSizeF(larger.pointSizeF() * 2);
        else
            larger.setPixelSize(larger.pixelSize() * 2);
        g.grid.setFont(larger);
        QVERIFY(g.grid.textWidthTwips(name) + 90 > before);
        g.records.setRecords({item(1, "01", name)});
        g.records.widenToText(ColNo, ColId);
        QVERIFY(g.grid.colWidthTwips(ColName) >= g.grid.textWidthTwips(name) + 90);
        QCOMPARE(testing::cutCells(&g.grid), QStringList());
    }

    // A refill and the styling of every row tell the views once, and the
    // grid paints again when the outer batch ends, with every cell as set.
    void batchTellsItsChangesOnce()
    {
        Grid g;
        QList<Item> items;
        for (int i = 1; i <= 50; ++i)
            items << item(i, QString::number(i), QStringLiteral("名称%1").arg(i));
        g.records.setRecords(items);
        QSignalSpy changes(g.grid.model(), &QAbstractItemModel::dataChanged);
        {
            const FlexGrid::Batch outer(&g.grid);
            {
                const FlexGrid::Batch inner(&g.grid);
                for (int r = 1; r <= 50; ++r)
                    g.grid.setCellBold(r, ColName, r % 2 == 0);
                g.grid.setTextMatrix(7, ColCode, QStringLiteral("改"));
            }
            QVERIFY(!g.grid.updatesEnabled());
            QCOMPARE(changes.count(), 0);
        }
        QVERIFY(g.grid.updatesEnabled());
        QCOMPARE(changes.count(), 1);
        const auto from = changes.first().at(0).value<QModelIndex>();
        const auto to = changes.first().at(1).value<QModelIndex>();
        QVERIFY(from.column() <= ColCode && to.column() >= ColName);
        QVERIFY(from.row() <= 1 && to.row() >= 50);
        QVERIFY(g.grid.cellBold(2, ColName));
        QVERIFY(!g.grid.cellBold(3, ColName));
        QCOMPARE(g.grid.textMatrix(7, ColCode), QStringLiteral("改"));
        QCOMPARE(g.row(8), QStringLiteral("8|8|名称8|是|名称8|8"));
    }

    void lastRowKeptBlankAndTakenByTheNextRecord()
    {
        Grid g;
        g.records.keepLastRow();
        g.records.setRecords({item(7, "01", "甲"), item(3, "02", "乙")});
        g.records.remove(7);
        QCOMPARE(g.grid.rows(), 2); // more than one: the row goes
        g.records.remove(3);
        QCOMPARE(g.grid.rows(), 2); // the last: its row stays, blank
        QCOMPARE(g.row(1), QStringLiteral("|||||"));
        QVERIFY(g.grid.rowData(1).isNull());
        QVERIFY(g.grid.cellKey(1, ColDept).isNull());
        QVERIFY(!g.records.record(1));
        QCOMPARE(g.records.blankRow(), 1);
        QCOMPARE(g.records.append(item(11, "04", "丁")), 1);
        QCOMPARE(g.grid.rows(), 2);
        QCOMPARE(g.row(1), QStringLiteral("1|04|丁|是|丁|11"));
        QCOMPARE(g.records.append(item(12, "05", "戊")), 2);
        QCOMPARE(g.grid.rows(), 3);
        g.records.setRecords({});
        QCOMPARE(g.grid.rows(), 1); // a fill of nothing shows the header alone
    }

    // A mark in the number column: the row marked shows it (the blank row
    // too), a mark moved shows only its two rows again, a removal at or above
    // it and a fill take it off.
    void markedNumberShowsInPlaceOfTheNumber()
    {
        Grid g;
        g.records.blankRowLast();
        g.records.setRecords({item(7, "01", "甲"), item(3, "02", "乙"), item(5, "03", "丙")});
        const auto numbers = [&g] {
            QStringList out;
            for (int r = 1; r < g.grid.rows(); ++r)
                out << g.grid.textMatrix(r, ColNo);
            return out;
        };
        g.records.markNumber(4, QStringLiteral("→"));
        QCOMPARE(numbers(), QStringList({"1", "2", "3", "→"}));
        QSignalSpy changes(g.grid.model(), &QAbstractItemModel::dataChanged);
        g.records.markNumber(2, QStringLiteral("→"));
        QCOMPARE(numbers(), QStringList({"1", "→", "3", "4"}));
        QSet<int> shownAgain;
        for (const QList<QVariant>& change : changes)
            for (int r = change.at(0).toModelIndex().row(); r <= change.at(1).toModelIndex().row(); ++r)
                shownAgain.insert(r);
        QCOMPARE(shownAgain, QSet<int>({2, 4}));
        g.records.remove(5); // below it: the mark stays
        QCOMPARE(numbers(), QStringList({"1", "→", "3"}));
        g.records.remove(7);
        QCOMPARE(numbers(), QStringList({"1", "2"}));
        g.records.markNumber(1, QStringLiteral("→"));
        g.records.setRecords({item(7, "01", "甲")});
        QCOMPARE(numbers(), QStringList({"1", "2"}));
    }

    // Two grids over one list show the same records with no code between
    // them: a fill, an in-cell edit, a rewrite, an append and a removal made
    // through either show in both; each keeps its own current record.
    void twoGridsOverOneListStayInStep()
    {
        RecordList<Item> list(idOf);
        Grid a(list);
        Grid b(list);
        list.setRecords({item(7, "01", "甲"), item(3, "02", "乙")});
        QCOMPARE(b.row(2), QStringLiteral("2|02|乙|是|乙|3"));
        QCOMPARE(b.grid.cellKey(2, ColDept).toString(), QStringLiteral("D02"));

        a.grid.show();
        a.grid.setCurrent(2, ColName);
        a.grid.activate(2, ColName);
        QVERIFY(testing::typeIntoEditor(&a.grid, QStringLiteral("乙改")));
        QCOMPARE(b.grid.textMatrix(2, ColName), QStringLiteral("乙改"));
        QCOMPARE(b.records.record(2)->name, QStringLiteral("乙改"));
        QCOMPARE(a.grid.textMatrix(2, ColName), QStringLiteral("乙改"));
        a.grid.closeActiveEditor();

        Item gone = item(7, "01", "甲");
        gone.live = false;
        b.records.replace(gone);
        QCOMPARE(a.row(1), QStringLiteral("1|01|甲|否|甲|7"));
        QCOMPARE(b.records.append(item(11, "04", "丁")), 3);
        QCOMPARE(a.row(3), QStringLiteral("3|04|丁|是|丁|11"));
        QCOMPARE(a.grid.rowData(3).toLongLong(), 11);
        a.records.remove(7);
        QCOMPARE(b.grid.rows(), 3);
        QCOMPARE(b.row(1), QStringLiteral("1|02|乙改|是|乙改|3"));
        QCOMPARE(b.row(2), QStringLiteral("2|04|丁|是|丁|11"));

        a.records.selectRow(1);
        b.records.selectRow(2);
        list.setRecords({item(11, "04", "丁"), item(5, "05", "戊"), item(3, "02", "乙")});
        QCOMPARE(a.records.current()->id, 3);
        QCOMPARE(a.records.currentRow(), 3);
        QCOMPARE(b.records.current()->id, 11);
        QCOMPARE(b.records.currentRow(), 1);
        QCOMPARE(a.row(2), b.row(2));
    }

    // A grid may go before its list, and a list before its grid.
    void gridAndListGoInEitherOrder()
    {
        auto list = std::make_unique<RecordList<Item>>(idOf);
        auto a = std::make_unique<Grid>(*list);
        {
            Grid b(*list);
            list->setRecords({item(7, "01", "甲")});
        }
        list->append(item(3, "02", "乙"));
        QCOMPARE(a->row(2), QStringLiteral("2|02|乙|是|乙|3"));
        list.reset();
        QCOMPARE(a->grid.textMatrix(1, ColCode), QString()); // nothing left to show
    }
};

QTEST_MAIN(TestRecordGrid)
#include "tst_record_grid.moc"
