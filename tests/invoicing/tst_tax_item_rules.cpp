/*
 * Checks the invoicing tax item rules with no database: which rate texts are accepted, how many
 * cells of a setting are filled, how a charge item or a stored row becomes a shown line, which
 * stored row wins for an item, what 应用 copies or refuses, when a row counts as unsaved, and the
 * message texts. item() and stored() build one charge item and one stored row for it. storedLine
 * and itemLine turn those into the TaxItemLine that the later checks read.
 */
#include "invoicing/tax_item_rules.h"

#include <QTest>

using namespace invoicing;

namespace {

// Code 10 has a blank inside its name, and both subject names carry line breaks. The cases below
// show that the breaks are dropped from the subject name but kept in the tax subject name.
TaxChargeItem item()
{
    return TaxChargeItem{"10", "物业 管理费", "物业费", "600101", "物业\r\n收入", "22210102", "销项\r\n税额"};
}

// The stored row's id is 7 and its rate is 6.5, and storedLine keeps both. Its names stay empty
// unless they are passed in.
StoredTaxItem stored(const QString& subject, const QString& tax, const QString& subjectName = {},
                     const QString& taxName = {})
{
    StoredTaxItem s;
    s.setting = TaxItemSetting{7, "01", "10", subject, tax, "101", "物业", QVariant(6.5)};
    s.subjectName = subjectName;
    s.taxSubjectName = taxName;
    return s;
}

} // namespace

// QtTest runs each private slot as a test, and each slot ending in _data feeds its rows to the
// slot of the same name.
class TestTaxItemRules : public QObject {
    Q_OBJECT
private slots:
    void rateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rate");
        // Only digits are accepted, with at most one point that has digits on both sides. A sign,
        // a blank, a percent sign or an empty text is refused.
        QTest::newRow("whole") << "6" << true;
        QTest::newRow("decimal") << "6.25" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("lone point") << "." << false;
        QTest::newRow("trailing point") << "5." << false;
        QTest::newRow("leading point") << ".5" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("sign") << "-1" << false;
        QTest::newRow("blank") << " 6" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("pasted letters") << "6%" << false;
    }
    void rateText()
    {
        QFETCH(QString, text);
        QFETCH(bool, rate);
        QCOMPARE(isRateText(text), rate);
    }

    // The setting counts as All once skxm, skdh and rate are set, and clearing the rate drops it
    // back to Some.
    void cellsFilledCounts()
    {
        TaxItemSetting s;
        QCOMPARE(cellsFilled(s), CellsFilled::None);
        s.skxm = "x";
        QCOMPARE(cellsFilled(s), CellsFilled::Some);
        s.skdh = "1";
        s.rate = QStringLiteral("6");
        QCOMPARE(cellsFilled(s), CellsFilled::All);
        s.rate = QVariant();
        QCOMPARE(cellsFilled(s), CellsFilled::Some);
    }

    void itemLineShowsTheItemsOwnSubjects()
    {
        // A line built from the item alone takes the item's subjects, has id 0 and an empty skdh.
        const TaxItemLine line = itemLine(item());
        QCOMPARE(subjectText(line.setting.subject, line.subjectName), QStringLiteral("600101 物业收入"));
        QCOMPARE(subjectText(line.setting.taxSubject, line.taxSubjectName), QStringLiteral("22210102 销项\r\n税额"));
        QCOMPARE(line.setting.id, 0);
        QVERIFY(line.setting.skdh.isEmpty());
    }

    void storedLine_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("col3");
        QTest::addColumn<QString>("col4");
        // An empty stored subject falls back to the item's 600101 with its name, but an empty tax
        // subject stays empty.
        QTest::newRow("both Null") << "" << "" << "600101 物业收入" << "";
        QTest::newRow("both stored") << "6001" << "2221" << "6001 主营" << "2221 应交\r\n";
        // Codes with no name found are shown as the code followed by a space.
        QTest::newRow("unknown codes") << "8888" << "7777" << "8888 " << "7777 ";
    }
    void storedLine()
    {
        QFETCH(QString, subject);
        QFETCH(QString, tax);
        QFETCH(QString, col3);
        QFETCH(QString, col4);
        // Only the 6001 case supplies names for the stored row.
        const bool known = subject == "6001";
        const TaxItemLine line = invoicing::storedLine(
            item(), stored(subject, tax, known ? "主营\r\n\r\n" : "", known ? "应交\r\n" : ""));
        QCOMPARE(subjectText(line.setting.subject, line.subjectName), col3);
        QCOMPARE(subjectText(line.setting.taxSubject, line.taxSubjectName), col4);
        QCOMPARE(line.setting.id, 7);
        QCOMPARE(line.setting.rate.toString(), QStringLiteral("6.5"));
    }

    void laterRowOfAnItemWins()
    {
        // Rows 0 and 1 share a key, because "10 " matches "10", so the later row 1 wins. Keys also
        // ignore case, as the check on "ab " and "AB" shows.
        QList<StoredTaxItem> rows{stored("", ""), stored("", ""), stored("", "")};
        rows[1].setting.chargeCode = "10 ";
        rows[2].setting.chargeCode = "11";
        const QHash<QString, int> latest = latestByItem(rows);
        QCOMPARE(latest.value(itemKey("10")), 1);
        QCOMPARE(latest.value(itemKey("11")), 2);
        QCOMPARE(itemKey("ab "), itemKey("AB"));
    }

    // 应用 copies the rows with a stored row, each rate as stored, and
    // copies nothing while one of them holds no rate.
    void applied_data()
    {
        QTest::addColumn<QString>("rate");    // of the stored row's line
        QTest::addColumn<QVariant>("copied"); // the rate copied
        QTest::addColumn<bool>("refused");
        QTest::newRow("whole") << "13" << QVariant(13.0) << false;
        QTest::newRow("decimal") << "6.5" << QVariant(6.5) << false;
        // An empty rate is copied as Null and is not refused.
        QTest::newRow("empty: Null") << "" << QVariant() << false;
        // A malformed rate on a stored row refuses the whole apply, and the message names the item
        // by code and name.
        QTest::newRow("lone point") << "." << QVariant() << true;
        QTest::newRow("trailing point") << "5." << QVariant() << true;
    }
    void applied()
    {
        QFETCH(QString, rate);
        QFETCH(QVariant, copied);
        QFETCH(bool, refused);
        TaxItemLine storedRow = invoicing::storedLine(item(), stored("", ""));
        storedRow.setting.rate = rate;
        TaxItemLine unstored = itemLine(item()); // not copied, its rate not looked at
        unstored.setting.rate = QStringLiteral(".");
        // The unstored line with "." comes first, yet no refusal follows, so only stored rows are
        // checked.
        const QList<TaxItemLine> lines{unstored, storedRow};
        QCOMPARE(applyRefusal(lines).value_or(QString()),
                 refused ? QStringLiteral("收费项目【10 物业 管理费】的税率不是有效的数字，请核对！") : QString());
        if (refused)
            return;
        const QList<TaxItemSetting> rows = appliedSettings(lines);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].rate, copied);
        // A copied row gets id 0 instead of the stored id 7.
        QCOMPARE(rows[0].id, 0);
    }

    // A row is unsaved once its cells no longer show what its stored row
    // (or, without one, its charge item) gave them; the row as read is the
    // stored row itself, shown through storedLine.
    void unsavedRows_data()
    {
        QTest::addColumn<bool>("storedRow");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("stored, as read") << true << "" << false;
        QTest::newRow("stored, Null subject shown as the item's") << true << "null subject" << false;
        QTest::newRow("stored, name changed") << true << "name" << true;
        QTest::newRow("stored, rate emptied") << true << "rate" << true;
        QTest::newRow("stored, subject picked") << true << "subject" << true;
        QTest::newRow("not stored, untouched") << false << "" << false;
        QTest::newRow("not stored, name given") << false << "name" << true;
    }
    void unsavedRows()
    {
        QFETCH(bool, storedRow);
        QFETCH(QString, edit);
        QFETCH(bool, unsaved);
        StoredTaxItem s = stored("600101", "", "物业\r\n收入");
        // With its subject cleared, storedLine shows the item's subject. The row still counts as
        // saved, so that difference is not treated as an edit.
        if (edit == "null subject")
            s.setting.subject.clear();
        // The row as read is built straight from the stored setting, not through storedLine.
        const std::optional<TaxItemLine> asRead =
            storedRow ? std::optional(TaxItemLine{item(), s.setting, s.subjectName, s.taxSubjectName}) : std::nullopt;
        // A row with no stored row is compared against what itemLine gives.
        TaxItemLine now = storedRow ? invoicing::storedLine(item(), s) : itemLine(item());
        if (edit == "name")
            now.setting.skxm = QStringLiteral("未保存名");
        else if (edit == "rate")
            now.setting.rate = QVariant();
        else if (edit == "subject")
            now.setting.taxSubject = QStringLiteral("222101");
        QCOMPARE(invoicing::unsaved(now, asRead), unsaved);
        QCOMPARE(unsavedMessage(item()),
                 QStringLiteral("收费项目【10 物业 管理费】的税控盘设置已修改但尚未保存，应用只复制已保存的设置，请先保存后再应用！"));
    }

    void messages()
    {
        QCOMPARE(incompleteMessage(item()), QStringLiteral("收费项目【10 物业 管理费】的税控盘设置数据不完整，请核对！"));
        // firstWord keeps the text before the first blank.
        QCOMPARE(firstWord(QStringLiteral("物业 管理费")), QStringLiteral("物业"));
        QCOMPARE(savedMessage("翠湖"), QStringLiteral("管理处【翠湖】的税控项目设置保存成功！"));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestTaxItemRules)
#include "tst_tax_item_rules.moc"
