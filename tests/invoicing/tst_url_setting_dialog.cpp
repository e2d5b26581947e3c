#include "invoicing/url_setting_dialog.h"

#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace testing;
using invoicing::UrlSettingDialog;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// The two windows of the one class, as a table's column.
enum class Member { ScanToPay, EInvoice };

struct Expected {
    QString window;
    QString caption;
    QString row;
    QString question;
    QString other; // the other window's row
};

Expected expected(Member m)
{
    if (m == Member::ScanToPay)
        return {"frm扫码支付接口设置", "扫码支付接口设置", "扫码支付接口URL", "确认要删除扫码支付接口URL设置？",
                "电子发票接口URL"};
    return {"frm电子发票接口设置", "电子发票接口设置", "电子发票接口URL", "确认要删除电子发票接口URL设置？",
            "扫码支付接口URL"};
}

void addMembers()
{
    QTest::addColumn<Member>("member");
    QTest::newRow("扫码支付") << Member::ScanToPay;
    QTest::newRow("电子发票") << Member::EInvoice;
}

const QString kRows = QStringLiteral("SELECT ID, 名称, 值 FROM 系统设置表 ORDER BY ID");

struct Fixture : DataFixture {
    Fixture(Member m, const Seed& seed = noData) : DataFixture(seed), e(expected(m))
    {
        if (m == Member::ScanToPay)
            w = std::make_unique<invoicing::frm扫码支付接口设置>();
        else
            w = std::make_unique<invoicing::frm电子发票接口设置>();
        w->load();
    }
    void set(const QString& text)
    {
        w->Text1->setPlainText(text);
        w->Command1->click();
    }
    QStringList stored() { return storedRows(kRows); }
    qint64 keptId() const { return w->kept() ? w->kept()->id : 0; }

    Expected e;
    std::unique_ptr<UrlSettingDialog> w;
};

// The other window's row beside this one's.
Seed withOtherRow(Member m)
{
    return [m](TestEnv& env) {
        env.exec("INSERT INTO 系统设置表 (ID, 名称, 值) VALUES (7, ?, ?)", {expected(m).other, "http://other/"});
    };
}

Seed withRow(Member m, const QVariant& value = "http://pay.example.cn/api")
{
    return [m, value](TestEnv& env) {
        withOtherRow(m)(env);
        env.exec("INSERT INTO 系统设置表 (ID, 名称, 值) VALUES (9, ?, ?)", {expected(m).row, value});
    };
}

} // namespace

Q_DECLARE_METATYPE(Member)

class TestUrlSettingDialog : public QObject {
    Q_OBJECT
private slots:
    void opensWithItsOwnRow_data() { addMembers(); }
    void opensWithItsOwnRow()
    {
        QFETCH(Member, member);
        Fixture f(member, withRow(member));
        QCOMPARE(f.w->objectName(), f.e.window);
        QCOMPARE(f.w->windowTitle(), f.e.caption);
        QCOMPARE(f.w->Label1->text(), QStringLiteral("接口URL"));
        QCOMPARE(f.w->Command1->text(), QStringLiteral("设置"));
        QCOMPARE(f.w->Command2->text(), QStringLiteral("关闭"));
        QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("http://pay.example.cn/api"));
        QCOMPARE(f.keptId(), 9);
        QCOMPARE(f.w->Text1->font().family() == QStringLiteral("微软雅黑"), member == Member::EInvoice);
        QVERIFY(f.ui.messages.isEmpty());
        f.w->show();
        screenshot(f.w.get(), f.e.window);
        // Tab leaves the address box; it types no tab into the address.
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.w->Text1->setFocus();
        QTest::keyClick(f.w->Text1, Qt::Key_Tab);
        QCOMPARE(f.w->focusWidget(), f.w->Command1);
        QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("http://pay.example.cn/api"));
    }

    // No row and nothing typed: the window asks for an address and stores
    // nothing; an address is added, read back with its new ID, and later
    // presses change it as typed (blanks kept), without a message.
    void addThenChange_data() { addMembers(); }
    void addThenChange()
    {
        QFETCH(Member, member);
        Fixture f(member, withOtherRow(member));
        QCOMPARE(f.w->Text1->toPlainText(), QString());
        QCOMPARE(f.keptId(), 0);
        f.set("   ");
        QCOMPARE(f.ui.texts(), QStringList{"请输入URL"});
        QCOMPARE(f.ui.messages.first().buttons, Buttons::Ok);
        QCOMPARE(f.ui.messages.first().icon, Icon::None);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(f.stored().size(), 1);
        f.ui.clear();

        // A quote is part of the address, stored intact.
        f.set(" http://pay.example.cn/api?k='1' ");
        QCOMPARE(f.stored(), QStringList({"7|" + f.e.other + "|http://other/",
                                          "8|" + f.e.row + "| http://pay.example.cn/api?k='1' "}));
        QCOMPARE(f.keptId(), 8);
        QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral(" http://pay.example.cn/api?k='1' "));

        f.set("http://new.example.cn/ ");
        QCOMPARE(f.stored().last(), "8|" + f.e.row + "|http://new.example.cn/ ");
        QCOMPARE(f.keptId(), 8);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // An emptied box asks; No shows the stored address again, Yes deletes the
    // row (the box stays empty) and the next address is a new row.
    void emptiedBoxDeletes_data()
    {
        QTest::addColumn<Member>("member");
        QTest::addColumn<bool>("yes");
        QTest::newRow("扫码支付, No") << Member::ScanToPay << false;
        QTest::newRow("扫码支付, Yes") << Member::ScanToPay << true;
        QTest::newRow("电子发票, No") << Member::EInvoice << false;
        QTest::newRow("电子发票, Yes") << Member::EInvoice << true;
    }
    void emptiedBoxDeletes()
    {
        QFETCH(Member, member);
        QFETCH(bool, yes);
        Fixture f(member, withRow(member));
        f.ui.answers.enqueue(yes ? Answer::Yes : Answer::No);
        f.set(" ");
        QCOMPARE(f.ui.texts(), QStringList{f.e.question});
        QCOMPARE(f.ui.messages.first().buttons, Buttons::YesNo);
        QCOMPARE(f.ui.messages.first().icon, Icon::None);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        f.ui.clear();
        if (!yes) {
            QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("http://pay.example.cn/api"));
            QCOMPARE(f.keptId(), 9);
            QCOMPARE(f.stored().size(), 2);
            return;
        }
        QCOMPARE(f.stored(), QStringList{"7|" + f.e.other + "|http://other/"});
        QCOMPARE(f.keptId(), 0);
        QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral(" "));
        f.set("http://again/");
        QCOMPARE(f.stored().last(), "10|" + f.e.row + "|http://again/");
        QCOMPARE(f.keptId(), 10);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // A row whose address is Null loads (the box keeps what it held) and is
    // changed by its ID.
    void nullAddressLoads()
    {
        Fixture f(Member::ScanToPay, withRow(Member::ScanToPay, QVariant()));
        QCOMPARE(f.keptId(), 9);
        QCOMPARE(f.w->Text1->toPlainText(), QString());
        f.set("http://set/");
        QCOMPARE(f.stored().last(), "9|扫码支付接口URL|http://set/");
    }

    // Another user changed or deleted the row since it was read: nothing is
    // written, the box says so and the row is read again; a row gone leaves
    // the next 设置 to add one.
    void anotherUserCameFirst_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("changed") << "UPDATE 系统设置表 SET 值 = 'http://theirs/' WHERE ID = 9" << "http://theirs/"
                                 << qint64(9);
        QTest::newRow("deleted") << "DELETE FROM 系统设置表 WHERE ID = 9" << "" << qint64(0);
    }
    void anotherUserCameFirst()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        QFETCH(qint64, kept);
        Fixture f(Member::EInvoice, withRow(Member::EInvoice));
        OtherUser(f.env.databaseFile()).exec(change);
        f.set("http://mine/");
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        QCOMPARE(f.w->Text1->toPlainText(), shown);
        QCOMPARE(f.keptId(), kept);
        QCOMPARE(f.stored().first(), QStringLiteral("7|扫码支付接口URL|http://other/"));
        if (kept == 0) {
            f.ui.clear();
            f.set("http://mine/");
            QCOMPARE(f.stored().last(), QStringLiteral("10|电子发票接口URL|http://mine/"));
            QVERIFY(f.ui.messages.isEmpty());
        }
    }

    // A failed statement shows its description and the window stays usable.
    void failureShowsDescription()
    {
        Fixture f(Member::ScanToPay);
        f.exec("DROP TABLE 系统设置表");
        f.set("http://x/");
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().icon, Icon::Information);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QVERIFY(!f.ui.messages.first().text.contains(QStringLiteral("http://x/")));
        QCOMPARE(f.w->Text1->toPlainText(), QStringLiteral("http://x/"));
    }
};

QTEST_MAIN(TestUrlSettingDialog)
#include "tst_url_setting_dialog.moc"
