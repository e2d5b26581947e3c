/*
 * Checks the pure rules behind the voucher-format editor with data-driven Qt Test slots. It covers
 * which texts count as numbers, how numbers are printed and rounded half to even, where a page
 * sits and scrolls along one axis, and which grid stops are drawn. Each *_data slot fills a table
 * whose rows the matching slot runs one by one through QFETCH. The last slots load PageElements
 * from stored format records, edit them cell by cell, and check both the parsed cells and the
 * first bad cell found in panel, row and column order.
 */
#include "vouchers/page_element_rules.h"
#include "vouchers/voucher_format_rules.h"

#include <QTest>

using namespace vouchers;

class TestVoucherFormatRules : public QObject {
    Q_OBJECT
private slots:
    void numberRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        // Accepted: an optional sign, digits with at most one point and at least one digit, and
        // blanks only at the ends. An exponent, an inner blank or a trailing sign is refused.
        QTest::newRow("whole") << "12" << true;
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("signed") << "-3.50" << true;
        QTest::newRow("plus") << "+2" << true;
        QTest::newRow("trailing point") << "2." << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("blanks around") << " 7 " << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sign alone") << "-" << false;
        QTest::newRow("point alone") << "." << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("exponent") << "1e5" << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("inner blank") << "1 2" << false;
        QTest::newRow("sign after digits") << "5-" << false;
    }
    void numberRule()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(isNumberText(text), number);
    }

    void numberTexts()
    {
        QCOMPARE(singleText(290), QStringLiteral("290"));
        QCOMPARE(singleText(297.5), QStringLiteral("297.5"));
        // The float cast does not hold 10.58 exactly, yet the text shows no binary error digits.
        QCOMPARE(singleText(float(10.58)), QStringLiteral("10.58"));
        QCOMPARE(plainNumberText(10.58), QStringLiteral("10.58"));
        // 1e7 comes out in plain digits, not in exponent form.
        QCOMPARE(plainNumberText(1e7), QStringLiteral("10000000"));
        QCOMPARE(twoDecimals(-3.5), QStringLiteral("-3.50"));
        // -0.001 rounds to zero at two decimals and prints without a minus sign.
        QCOMPARE(twoDecimals(-0.001), QStringLiteral("0.00"));
        // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -0.5 to 0.
        QCOMPARE(roundHalfEven(2.5), qint64(2));
        QCOMPARE(roundHalfEven(3.5), qint64(4));
        QCOMPARE(roundHalfEven(-0.5), qint64(0));
    }

    // Where the page sits along one axis: bar 5.55625 mm (315 twips).
    void placement_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("viewport");
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<qint64>("maximum");
        // 315 twips is 315/1440 inch = 0.21875 in, × 25.4 = 5.55625 mm.
        const double bar = 5.55625; // 315 twips
        // A page exactly as tall as the viewport does not scroll and sits at offset 0.
        QTest::newRow("as tall as the viewport") << 150.0 << 150.0 << bar << 0.0 << false << qint64(0);
        // The maximum is page − viewport + bar + 45, rounded half to even: 151 − 150 + 5.55625 +
        // 45 = 51.55625 gives 52.
        QTest::newRow("1 mm taller") << 151.0 << 150.0 << bar << 0.0 << true << qint64(52); // 51.55625
        // With bar 0.5 the sums are 46.5 and 47.5, which land on 46 and 48 by half-to-even.
        QTest::newRow("half to even, down") << 151.0 << 150.0 << 0.5 << 0.0 << true << qint64(46); // 46.5
        QTest::newRow("half to even, up") << 152.0 << 150.0 << 0.5 << 0.0 << true << qint64(48);   // 47.5
        // A page that fits is centred: (150 − 100) / 2 = 25. A negative page counts as zero, so
        // the next row's offset is 150 / 2 = 75.
        QTest::newRow("fits") << 100.0 << 150.0 << bar << 25.0 << false << qint64(0);
        QTest::newRow("negative page as none") << -20.0 << 150.0 << bar << 75.0 << false << qint64(0);
        // 40000 − 150 + 5 + 45 = 39900 is above the signed 16-bit limit 32767 and is still
        // returned whole.
        QTest::newRow("maximum above 16 bits kept") << 40000.0 << 150.0 << 5.0 << 0.0 << true << qint64(39900);
    }
    void placement()
    {
        QFETCH(double, page);
        QFETCH(double, viewport);
        QFETCH(double, bar);
        QFETCH(double, offset);
        QFETCH(bool, scrolls);
        QFETCH(qint64, maximum);
        const AxisPlacement p = placeAxis(page, viewport, bar);
        QCOMPARE(p.offset, offset);
        QCOMPARE(p.scrolls, scrolls);
        // maximum is only checked when the axis scrolls, so non-scrolling rows list 0 unchecked.
        if (scrolls)
            QCOMPARE(p.maximum, maximum);
    }

    void gridLines_data()
    {
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("extent");
        QTest::addColumn<double>("minGap");
        QTest::addColumn<QList<double>>("stops");
        // Stops are the multiples of spacing from one spacing up to the extent, with the edge
        // included when it is a multiple. An extent of 25 with spacing 10 stops at 20.
        QTest::newRow("edge included") << 5.0 << 20.0 << 0.0 << QList<double>{5, 10, 15, 20};
        QTest::newRow("short of the edge") << 10.0 << 25.0 << 0.0 << QList<double>{10, 20};
        // A spacing larger than the extent, zero or negative, or an extent of zero, gives no
        // stops.
        QTest::newRow("larger than the page") << 300.0 << 290.0 << 0.0 << QList<double>{};
        QTest::newRow("zero") << 0.0 << 290.0 << 0.0 << QList<double>{};
        QTest::newRow("negative") << -5.0 << 290.0 << 0.0 << QList<double>{};
        QTest::newRow("no page") << 5.0 << 0.0 << 0.0 << QList<double>{};
        QTest::newRow("wider than the gap") << 5.0 << 20.0 << 0.25 << QList<double>{5, 10, 15, 20};
        // When spacing is below minGap, only every n-th multiple is kept, with n the gap over the
        // spacing rounded up: 0.25 / 0.05 = 5, and 0.25 / 0.1 = 2.5 becomes 3.
        QTest::newRow("finer than the gap: every 5th") << 0.05 << 1.0 << 0.25 << QList<double>{0.25, 0.5, 0.75, 1};
        QTest::newRow("finer than the gap: every 3rd") << 0.1 << 1.0 << 0.25 << QList<double>{0.3, 0.6, 0.9};
    }
    void gridLines()
    {
        QFETCH(double, spacing);
        QFETCH(double, extent);
        QFETCH(double, minGap);
        QFETCH(QList<double>, stops);
        // The whole extent is passed as the range shown. Stops are compared within 1e-9 because
        // decimal steps such as 0.1 are inexact in binary.
        const QList<double> got = gridStops(spacing, extent, 0, extent, minGap);
        QCOMPARE(got.size(), stops.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY(qAbs(got.at(i) - stops.at(i)) < 1e-9);
    }

    void gridLinesWithinTheRectShown()
    {
        // Only stops inside the shown range 12 to 31 come back, still on multiples of 5 counted
        // from zero.
        QCOMPARE(gridStops(5, 290, 12, 31), (QList<double>{15, 20, 25, 30}));
        // 290 / 1e-9 would be 2.9e11 stops, so the bound checks that the count is capped.
        QVERIFY(gridStops(1e-9, 290, 0, 290).size() <= 100001); // a tiny spacing does not stall
    }

    // A cell that is not a number stops the save at the first, in panel,
    // row and column order.
    void firstBadNumber()
    {
        PageElements page;
        // An empty page has no bad cell.
        QVERIFY(!page.firstBadNumber());
        FormatLine line;
        line.x1 = 1;
        line.w = 1;
        FormatText text;
        text.size = 9;
        // Two lines and one text are loaded. Both lines start valid, since x1 and w are set.
        page.load({line, line}, {text}, {});
        page.texts.change(0, [](TextElement& e) { e.top = QStringLiteral("abc"); });
        // Both the text's top and the second line's X1 are now bad. Lines are searched before
        // texts and rows count from 1, so the report is 画线, row 2, X1, although the text was
        // spoiled first.
        page.lines.change(1, [](LineElement& e) { e.x1 = QStringLiteral(""); });
        const auto bad = page.firstBadNumber();
        QVERIFY(bad);
        QCOMPARE(bad->panel, QStringLiteral("画线"));
        QCOMPARE(bad->row, 2);
        QCOMPARE(bad->column, QStringLiteral("X1"));
        // With the line mended, the text's top cell, headed T, is reported next.
        page.lines.change(1, [](LineElement& e) { e.x1 = QStringLiteral("3"); });
        QCOMPARE(page.firstBadNumber()->panel, QStringLiteral("文字"));
        QCOMPARE(page.firstBadNumber()->column, QStringLiteral("T"));
    }

    // A cell is read by the one number rule for its column: positions of
    // either sign, sizes and widths never below zero, each held to its column.
    void cellsReadByTheNumberRule_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fault");
        using F = shell::NumberFault;
        // Panel 0 holds lines, 1 texts and 2 fields, cast to ElementPanel below. X1 is a position,
        // so -3.50 passes.
        QTest::newRow("X1 plain") << 0 << "X1" << "10.58" << int(F::None);
        QTest::newRow("X1 dragged above the page") << 0 << "X1" << "-3.50" << int(F::None);
        QTest::newRow("X1 exponent") << 0 << "X1" << "1e5" << int(F::NotANumber);
        // DECIMAL(10,2) leaves 8 digits before the point, so the 9 digits of 123456789 are beyond
        // the column.
        QTest::newRow("X1 past DECIMAL(10,2)") << 0 << "X1" << "123456789" << int(F::BeyondColumn);
        QTest::newRow("线宽 rounded as drawn") << 0 << "线宽" << "1.5" << int(F::None);
        // 3000000000 exceeds the 32-bit INT maximum 2147483647. The 1.5 above passes because the
        // width is rounded when drawn.
        QTest::newRow("线宽 past an INT") << 0 << "线宽" << "3000000000" << int(F::BeyondColumn);
        QTest::newRow("线宽 negative") << 0 << "线宽" << "-1" << int(F::Negative);
        QTest::newRow("text L NaN") << 1 << "L" << "NaN" << int(F::NotANumber);
        QTest::newRow("字号 negative") << 1 << "字号" << "-9" << int(F::Negative);
        QTest::newRow("field W negative") << 2 << "W" << "-10" << int(F::Negative);
        // Twenty nines overflow 行. "NaN" above is refused as text even though a double can hold
        // it.
        QTest::newRow("field 行 twenty nines") << 2 << "行" << QString(20, QLatin1Char('9')) << int(F::BeyondColumn);
    }
    void cellsReadByTheNumberRule()
    {
        QFETCH(int, panel);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        QFETCH(int, fault);
        // The fault is compared as an int, the form the table stores it in.
        QCOMPARE(int(readCell(ElementPanel(panel), heading, text).fault), fault);
    }

    void loadedElements()
    {
        FormatLine l;
        l.x1 = 10.58;
        l.w = 2.5;
        FormatText t;
        t.content = QStringLiteral("摘要");
        t.size = 9;
        t.bold = true;
        PageElements page;
        page.load({l}, {t}, {});
        // Loaded numbers become cell texts, with 10.58 kept as "10.58".
        QCOMPARE(page.lines.at(0)->x1, QStringLiteral("10.58"));
        // The drawn width comes from 2.5 rounded half to even.
        QCOMPARE(page.lines.at(0)->width, 2); // half to even
        // A true bold shows as 是 in the cell and also sets the look's bold flag.
        QCOMPARE(page.texts.at(0)->bold, QStringLiteral("是"));
        QVERIFY(page.texts.at(0)->look.bold);
        // Serials differ across element kinds, not only within one list.
        QVERIFY(page.lines.at(0)->serial != page.texts.at(0)->serial);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestVoucherFormatRules)
#include "tst_voucher_format_rules.moc"
