/*
 * Tests the dialog that sets which seal an administrative document record is stamped with. Each
 * test seeds the register through seals(), opens the dialog for a record key and picks list
 * entries the way a click would. It then confirms with Command1_Click and reads the stored seal
 * name back from XZ文件名称. Messages the dialog shows are collected in f.ui, so a test can check both
 * what was said and what was written.
 */
#include "documents/seal_use_dialog.h"
#include "support/screenshot.h"
#include "support/seal_data.h"
#include "support/window_fixture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace testing;
using documents::frm用印设置;

namespace {

// Live 乙章 (4 × 3 cm) and 甲章 (no picture), retired 丙章; GW01 is stamped
// with 乙章, GW02 with the retired 丙章, XZ01 with none.
void seals(TestEnv& env)
{
    // Starts from the demo data with no seals and adds three; the fourth and fifth numbers are
    // height and width in centimetres, so 乙章 is 3 high and 4 wide, and the trailing extra argument
    // on 丙章 marks it retired.
    demoWithoutSeals(env);
    addSeal(env, {"aaaaaaaaaaaaaaa", "乙章", sealPicture(), 3, 4, "11", "G002"});
    addSeal(env, {"bbbbbbbbbbbbbbb", "甲章", QVariant(), 2, 2, "11", "G002"});
    addSeal(env, {"ccccccccccccccc", "丙章", sealPicture(), 2, 2, "11", "G002", "2023-01-01"});
    // One record per case the dialog must handle on opening: a live stored seal, a retired stored
    // seal, and Null.
    env.exec("UPDATE XZ文件名称 SET 印章名称 = '乙章' WHERE 文件编号 = 'GW01'");
    env.exec("UPDATE XZ文件名称 SET 印章名称 = '丙章' WHERE 文件编号 = 'GW02'");
    env.exec("UPDATE XZ文件名称 SET 印章名称 = NULL WHERE 文件编号 = 'XZ01'");
}

struct Fixture : DataFixture {
    Fixture() : DataFixture(seals) {}
    // Opens the dialog for the kind string and the record key; the returned pointer owns it, so it
    // is destroyed at the end of each test.
    std::unique_ptr<frm用印设置> open(const QString& key)
    {
        auto d = std::make_unique<frm用印设置>();
        d->openFor(QStringLiteral("文件用印"), key);
        return d;
    }
    void choose(frm用印设置* d, const QString& name)
    {
        // For a name not in the list, findItems returns an empty list and value(0) gives a null
        // item, so the handler then runs with no current item.
        d->List1->setCurrentItem(d->List1->findItems(name, Qt::MatchExactly).value(0));
        d->List1_Click();
    }
    // Null reads as "~".
    QString stored(const QString& key)
    {
        return value("SELECT COALESCE(印章名称, '~') FROM XZ文件名称 WHERE 文件编号 = ?", {key}).toString();
    }
};

} // namespace

class TestSealUseDialog : public QObject {
    Q_OBJECT
private slots:
    void listsNoneThenTheLiveSealsByName()
    {
        Fixture f;
        auto d = f.open("GW01");
        // 无 always heads the list and the retired 丙章 is left out; Text1 shows the seal GW01
        // already has.
        QCOMPARE(itemTexts(d->List1), (QStringList{"无", "乙章", "甲章"}));
        QCOMPARE(d->windowTitle(), QStringLiteral("行政文件用印设置"));
        QCOMPARE(d->Text1->text(), QStringLiteral("乙章"));
        QVERIFY(f.ui.texts().isEmpty());
    }

    void confirming_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("expected");
        // 'the last choice' clicks twice before confirming, so only the second pick may be stored;
        // 'a retired seal kept' picks nothing, so the retired name must survive the confirm.
        QTest::newRow("none stores Null") << "GW01" << QStringList{"无"} << "~";
        QTest::newRow("the last choice") << "XZ01" << QStringList{"甲章", "乙章"} << "乙章";
        QTest::newRow("unchanged") << "GW01" << QStringList{"乙章"} << "乙章";
        QTest::newRow("a retired seal kept") << "GW02" << QStringList{} << "丙章";
    }
    void confirming()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, choices);
        QFETCH(QString, expected);
        Fixture f;
        auto d = f.open(key);
        for (const QString& c : choices)
            f.choose(d.get(), c);
        // Drops the messages from opening, such as GW02's retired-seal notice, so that only the
        // confirm's message is compared below.
        f.ui.clear();
        f.exec("CREATE TABLE 写入 (x INTEGER)");
        // The trigger adds one row to 写入 for each UPDATE of XZ文件名称 from here on, which counts the
        // writes the confirm makes.
        f.exec("CREATE TRIGGER 记写入 AFTER UPDATE ON XZ文件名称 BEGIN INSERT INTO 写入 VALUES (1); END");
        const QString before = f.stored(key);
        d->Command1_Click();
        // Nothing is written when the choice did not change.
        QCOMPARE(f.value("SELECT COUNT(*) FROM 写入").toInt(), before == expected ? 0 : 1);
        QCOMPARE(f.ui.texts(), QStringList{"行政文件用印设置成功！"});
        QCOMPARE(f.ui.messages.value(0).title, QStringLiteral("系统提示"));
        QCOMPARE(f.stored(key), expected);
    }

    // A live seal is offered whatever became of its keeper's department or
    // post rows, and a kind stamped with it opens without a complaint.
    void aSealWhoseKeeperIsGoneIsStillOffered_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::newRow("department") << "DELETE FROM 职能部门new WHERE 职能部门编号 = '11'";
        QTest::newRow("post") << "DELETE FROM 岗位信息new WHERE 岗位代号 = 'G002'";
    }
    void aSealWhoseKeeperIsGoneIsStillOffered()
    {
        QFETCH(QString, gone);
        Fixture f;
        f.exec(gone);
        auto d = f.open("GW01");
        QCOMPARE(itemTexts(d->List1), (QStringList{"无", "乙章", "甲章"}));
        QCOMPARE(d->Text1->text(), QStringLiteral("乙章"));
        QVERIFY(f.ui.texts().isEmpty());
        // With the keeper rows gone, a new choice must still reach the table.
        f.choose(d.get(), "甲章");
        d->Command1_Click();
        QCOMPARE(f.stored("GW01"), QStringLiteral("甲章"));
    }

    void aRetiredStoredSealIsReported()
    {
        Fixture f;
        auto d = f.open("GW02");
        // The notice comes at opening, and Text1 still shows the retired name rather than a blank.
        QCOMPARE(f.ui.texts(), QStringList{"原设置的印章在印章列表中没有找到，可能该印章已经停止使用，请选择新的印章"});
        QCOMPARE(d->Text1->text(), QStringLiteral("丙章"));
    }

    void aKeyWithoutRecordFails()
    {
        Fixture f;
        auto d = f.open("NOPE");
        f.choose(d.get(), "乙章");
        d->Command1_Click();
        QCOMPARE(f.ui.texts(), QStringList{"行政文件用印设置失败！"});
        // In the seeded data only GW01 holds 乙章, so a count of 1 shows nothing was written for the
        // missing key.
        QCOMPARE(f.value("SELECT COUNT(*) FROM XZ文件名称 WHERE 印章名称 = '乙章'").toInt(), 1);
    }

    void aChoiceChangedElsewhereIsNotOverwritten()
    {
        Fixture f;
        auto d = f.open("XZ01");
        f.choose(d.get(), "甲章");
        // This write lands after the dialog read Null for XZ01, so on confirm the stored value no
        // longer matches what was read.
        f.exec("UPDATE XZ文件名称 SET 印章名称 = '乙章' WHERE 文件编号 = 'XZ01'");
        f.ui.clear();
        d->Command1_Click();
        QCOMPARE(f.ui.texts().value(0), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
        QCOMPARE(f.stored("XZ01"), QStringLiteral("乙章"));
    }

    void previewsAtRealSize()
    {
        Fixture f;
        auto d = f.open("XZ01");
        f.choose(d.get(), "乙章");
        // Real size is 40 mm wide by 30 mm high, converted with the widget's logical DPI; at 96
        // DPI that is round(151.18) = 151 by round(113.39) = 113 pixels.
        const QSize expected(qRound(40 * d->logicalDpiX() / 25.4), qRound(30 * d->logicalDpiY() / 25.4));
        QCOMPARE(d->Image1->size(), expected);
        const QRect inner = d->Picture1->contentsRect();
        // The preview is centred horizontally within Picture1's contents rectangle.
        QCOMPARE(d->Image1->geometry().center().x() - inner.center().x(), 0);
        QVERIFY(!d->Image1->pixmap().isNull());
        // 甲章 has no picture, so choosing it must clear the pixmap left by 乙章.
        f.choose(d.get(), "甲章");
        QVERIFY(d->Image1->pixmap().isNull());
        screenshot(d.get(), QStringLiteral("seal_use"));
    }
};

QTEST_MAIN(TestSealUseDialog)
#include "tst_seal_use_dialog.moc"
