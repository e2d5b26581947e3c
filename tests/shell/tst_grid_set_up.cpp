// The one set-up of a list grid: what its header, widths, hidden key columns
// and selection look like for each kind of layout the windows use.
#include "platform/flex_grid.h"
#include "shell/window_kit.h"

#include <QTest>

using platform::FlexGrid;
using shell::GridLayout;

Q_DECLARE_METATYPE(shell::GridLayout)

class TestGridSetUp : public QObject {
    Q_OBJECT
private slots:
    void layouts_data();
    void layouts();
    void widthsFromHeadings();
};

void TestGridSetUp::layouts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<GridLayout>("layout");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("widths"); // pixels of the first columns; -1: as the format gives
    QTest::addColumn<bool>("wholeRows");
    QTest::addColumn<int>("secondAlignment"); // of the second column's data cells

    const QString format = QStringLiteral("^序  |<编号    |<名称      |");
    QTest::newRow("plain: headings keep their blanks, nothing hidden")
        << format << GridLayout{} << QStringList{"序  ", "编号    ", "名称      ", ""} << QList<int>{}
        << QList<int>{} << false << int(platform::AlignLeftCenter);
    QTest::newRow("every data cell centred, headings and widths as the format gives")
        << format << GridLayout{.hiddenColumns = 1, .wholeRows = true, .centredCells = true}
        << QStringList{"序  ", "编号    ", "名称      ", ""} << QList<int>{3} << QList<int>{} << true
        << int(platform::AlignCenterCenter);
    QTest::newRow("widths with trimmed headings, the ID hidden")
        << format
        << GridLayout{.widths = {36, 100, 140, 0}, .hiddenColumns = 1, .wholeRows = true, .trimHeadings = true}
        << QStringList{"序", "编号", "名称", ""} << QList<int>{3} << QList<int>{36, 100, 140} << true
        << int(platform::AlignLeftCenter);
    QTest::newRow("several trailing keys hidden, widths from the format")
        << QStringLiteral("序|部门     |岗位   |||") << GridLayout{.hiddenColumns = 3, .wholeRows = true}
        << QStringList{"序", "部门     ", "岗位   ", "", "", ""} << QList<int>{3, 4, 5} << QList<int>{} << true
        << int(platform::AlignLeftCenter);
    QTest::newRow("trimmed headings without widths")
        << format << GridLayout{.hiddenColumns = 1, .trimHeadings = true} << QStringList{"序", "编号", "名称", ""}
        << QList<int>{3} << QList<int>{} << false << int(platform::AlignLeftCenter);
    QTest::newRow("more hidden than columns hides them all")
        << QStringLiteral("a|b") << GridLayout{.hiddenColumns = 5} << QStringList{"a", "b"} << QList<int>{0, 1}
        << QList<int>{} << false << int(platform::AlignLeftCenter);
}

void TestGridSetUp::layouts()
{
    QFETCH(QString, format);
    QFETCH(GridLayout, layout);
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, widths);
    QFETCH(bool, wholeRows);
    QFETCH(int, secondAlignment);

    FlexGrid grid;
    shell::setUpGrid(&grid, format, layout);

    QCOMPARE(grid.fixedRows(), 1);
    QCOMPARE(grid.fixedCols(), 1);
    QCOMPARE(grid.rows(), 1); // no data row
    QStringList shown;
    for (int c = 0; c < grid.cols(); ++c) {
        shown << grid.textMatrix(0, c);
        QCOMPARE(grid.fixedAlignment(c), int(platform::AlignCenterCenter));
        QCOMPARE(grid.isColumnHidden(c), hidden.contains(c));
        if (hidden.contains(c))
            QCOMPARE(grid.colWidthTwips(c), 0);
    }
    QCOMPARE(shown, headings);
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(grid.columnWidth(c), widths.at(c));
    QCOMPARE(grid.selectionBehavior() == QAbstractItemView::SelectRows, wholeRows);
    // The data cells keep the format string's alignment, unless all are centred.
    if (format.startsWith(QLatin1Char('^')))
        QCOMPARE(grid.colAlignment(0), int(platform::AlignCenterCenter));
    QCOMPARE(grid.colAlignment(1), secondAlignment);
}

// The sign-report flows' widths: each column as wide as its heading as
// written, blanks included, with the margin, though the heading shows trimmed.
void TestGridSetUp::widthsFromHeadings()
{
    FlexGrid grid;
    const int margin = 90;
    shell::setUpGrid(&grid, QStringLiteral("序|<名称        |<名称|"),
                     {.hiddenColumns = 1, .trimHeadings = true, .headingMarginTwips = margin});

    QCOMPARE(grid.textMatrix(0, 1), QStringLiteral("名称"));
    QCOMPARE(grid.textMatrix(0, 2), QStringLiteral("名称"));
    const int blanks = grid.textWidthTwips(QStringLiteral("        "));
    QVERIFY(blanks > 0);
    // The blanks widen the first 名称 column by their width (to the pixel).
    QVERIFY(qAbs(grid.colWidthTwips(1) - grid.colWidthTwips(2) - blanks) <= FlexGrid::kTwipsPerPixel);
    // The text fits with the margin beside it.
    QVERIFY(grid.colWidthTwips(2) >= grid.textWidthTwips(QStringLiteral("名称")) + margin);
    QCOMPARE(grid.colWidthTwips(3), 0);
}

QTEST_MAIN(TestGridSetUp)
#include "tst_grid_set_up.moc"
