#include "invoicing/invoice_server_window.h"

#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace testing;
using invoicing::frm开票服务器及纳税人设置;
using platform::Buttons;
using platform::Icon;
using W = frm开票服务器及纳税人设置;

namespace {

const QString kSaved = QStringLiteral("开票服务器及纳税人信息已保存！");
const QString kRows = QStringLiteral(
    "SELECT 开票服务器域名, 服务器端口号, 纳税人识别号, 纳税人名称, 纳税人地址电话, 纳税人银行账号 "
    "FROM 开票服务器及纳税人设置");
const QStringList kTyped{"tax.example.cn", "8080", "91440300MA5DXXXX1X", "深圳翠湖物业服务有限公司",
                         "深圳市南山区翠湖路1号 0755-86000000", "招商银行南山支行 755912345610001"};

void storedRow(TestEnv& env)
{
    env.exec("INSERT INTO 开票服务器及纳税人设置 VALUES (?, ?, ?, ?, ?, ?)",
             {"10.0.0.8", "9001", "914403001234567890", "旧名称", "旧地址", "旧银行"});
}

struct Fixture : WindowFixture<W> {
    explicit Fixture(const Seed& seed = noData) : WindowFixture(seed)
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    QStringList boxes() const
    {
        QStringList out;
        for (QLineEdit* b : w->Text1)
            out << b->text();
        return out;
    }
    void type(const QStringList& texts)
    {
        for (int i = 0; i < 6; ++i)
            w->Text1[i]->setText(texts[i]);
    }
    QStringList stored() { return storedRows(kRows); }
    void expectSaved()
    {
        QCOMPARE(ui.texts(), QStringList{kSaved});
        QCOMPARE(ui.messages.first().icon, Icon::Information);
        QCOMPARE(ui.messages.first().title, QStringLiteral("系统提示"));
        ui.clear();
    }
};

} // namespace

class TestInvoiceServerWindow : public QObject {
    Q_OBJECT
private slots:
    // An empty table: six empty boxes, the design's names, centred on the screen.
    void opensEmptyAndCentred()
    {
        Fixture f;
        QCOMPARE(f.w->objectName(), W::windowName());
        QCOMPARE(f.w->windowTitle(), QStringLiteral("开票服务器及纳税人设置"));
        QCOMPARE(f.w->Frame1->title(), QStringLiteral("开票服务器信息"));
        QCOMPARE(f.w->Frame2->title(), QStringLiteral("纳税人开票信息"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.w->Text1[i]->objectName(), QStringLiteral("Text1(%1)").arg(i));
        QCOMPARE(f.boxes(), QStringList(6, QString()));
        QCOMPARE(f.w->Command1->text(), QStringLiteral("保存"));
        QCOMPARE(f.w->Command2->text(), QStringLiteral("关闭"));
        QVERIFY(!f.w->asRead());
        const QRect screen = f.w->screen()->geometry();
        QTRY_VERIFY(qAbs(f.w->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(f.w->frameGeometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(f.ui.messages.isEmpty());
        f.type(kTyped);
        screenshot(f.w.get(), QStringLiteral("invoice_server"));
    }

    // The checks in order: the first empty box (blanks count as empty) is
    // named and takes the focus; nothing is stored.
    void emptyBoxRefused_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("message");
        const QString match = QStringLiteral("\n并且必须与税控服务器保持一致！");
        QTest::newRow("server") << 0 << "" << "税控服务器域名不能为空！";
        QTest::newRow("port, blanks") << 1 << "   " << "税控服务器端口号不能为空！";
        QTest::newRow("taxpayer id") << 2 << "" << "纳税单位识别号不能为空！" + match;
        QTest::newRow("name, blanks") << 3 << "  " << "纳税单位名称不能为空！" + match;
        QTest::newRow("address") << 4 << "" << "纳税单位地址及电话不能为空！";
        QTest::newRow("bank, blanks") << 5 << " " << "纳税单位银行及账号不能为空！";
    }
    void emptyBoxRefused()
    {
        QFETCH(int, box);
        QFETCH(QString, blank);
        QFETCH(QString, message);
        Fixture f;
        QStringList typed = kTyped;
        typed[box] = blank;
        // A later empty box is not named before this one.
        if (box < 5)
            typed[5] = QString();
        f.type(typed);
        f.w->Command1->click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().icon, Icon::Information);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.w->focusWidget(), f.w->Text1[box]);
        QVERIFY(f.stored().isEmpty());
    }

    // The first save adds the row, trimmed, while the boxes keep what was
    // typed; a later save changes that row and adds none.
    void firstSaveAddsLaterSavesChange()
    {
        Fixture f;
        QStringList typed;
        for (const QString& t : kTyped)
            typed << "  " + t + " ";
        f.type(typed);
        f.w->Command1->click();
        f.expectSaved();
        QCOMPARE(f.stored(), QStringList{kTyped.join('|')});
        QCOMPARE(f.boxes(), typed);

        f.w->Text1[1]->setText(" 9443 ");
        f.w->Command1->click();
        f.expectSaved();
        QStringList now = kTyped;
        now[1] = "9443";
        QCOMPARE(f.stored(), QStringList{now.join('|')});

        // Opened again: the row as stored.
        W again;
        again.load();
        for (int i = 0; i < 6; ++i)
            QCOMPARE(again.Text1[i]->text(), now[i]);
    }

    // The port is text like the other five: whatever is typed is stored
    // trimmed, number or not, with no word about it.
    void portKeptAsText_data()
    {
        QTest::addColumn<QString>("port");
        QTest::newRow("a name") << "https";
        QTest::newRow("trailing point") << "80.";
        QTest::newRow("a sign") << "+80";
        QTest::newRow("a fraction of zero") << "8080.0";
        QTest::newRow("negative") << "-1";
        QTest::newRow("past 65535") << "65536";
        QTest::newRow("twenty nines, the column full") << QString(20, QLatin1Char('9'));
    }
    void portKeptAsText()
    {
        QFETCH(QString, port);
        Fixture f;
        f.w->Text1[1]->setFocus();
        QTest::keyClicks(f.w->Text1[1], " " + port + " ");
        for (int i : {0, 2, 3, 4, 5})
            f.w->Text1[i]->setText(kTyped[i]);
        QTest::mouseClick(f.w->Command1, Qt::LeftButton);
        f.expectSaved();
        QStringList now = kTyped;
        now[1] = port;
        QCOMPARE(f.stored(), QStringList{now.join('|')});
        QCOMPARE(f.w->Text1[1]->text(), " " + port + " "); // the box keeps what was typed
    }

    // A row whose port another program stored as a name is saved when only
    // the taxpayer's name changes, the port kept.
    void storedPortNameKept()
    {
        Fixture f([](TestEnv& env) {
            env.exec("INSERT INTO 开票服务器及纳税人设置 VALUES (?, ?, ?, ?, ?, ?)",
                     {"tax.example.cn", "https", "914403001234567890", "旧名称", "旧地址", "旧银行"});
        });
        QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("https"));
        f.w->Text1[3]->selectAll();
        f.w->Text1[3]->insert(QStringLiteral("新名称")); // as typed
        QTest::mouseClick(f.w->Command1, Qt::LeftButton);
        f.expectSaved();
        screenshot(f.w.get(), QStringLiteral("invoice_server_port_text"));
        QCOMPARE(f.stored(), QStringList{"tax.example.cn|https|914403001234567890|新名称|旧地址|旧银行"});
    }

    // The boxes take as many characters as their columns, typed or pasted:
    // a paste longer than the room left is cut to it.
    void lengthLimits_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("port") << 1 << 20;
        QTest::newRow("taxpayer id") << 2 << 20;
        QTest::newRow("name") << 3 << 80;
        QTest::newRow("address and telephone") << 4 << 100;
        QTest::newRow("bank and account") << 5 << 100;
    }
    void lengthLimits()
    {
        QFETCH(int, box);
        QFETCH(int, limit);
        Fixture f;
        QLineEdit* b = f.w->Text1[box];
        QTest::keyClicks(b, QString(limit + 1, QLatin1Char('9')));
        QCOMPARE(b->text(), QString(limit, QLatin1Char('9')));
        b->clear();
        b->insert(QString(limit + 1, QChar(0x7A0E)));
        QCOMPARE(b->text(), QString(limit, QChar(0x7A0E)));
        b->insert(QString(limit, QChar(0x7A0F)));
        QCOMPARE(b->text(), QString(limit, QChar(0x7A0E)));
    }

    // A Null column loads as an empty box; the columns after it still load.
    void nullColumnLoadsTheOthers()
    {
        Fixture f([](TestEnv& env) {
            env.exec("INSERT INTO 开票服务器及纳税人设置 VALUES ('10.0.0.8', NULL, '9144', NULL, '地址', '银行')");
        });
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.boxes(), QStringList({"10.0.0.8", "", "9144", "", "地址", "银行"}));
        // Saved over the row read with its Nulls.
        f.w->Text1[1]->setText("9001");
        f.w->Text1[3]->setText("名称");
        f.w->Command1->click();
        f.expectSaved();
        QCOMPARE(f.stored(), QStringList{"10.0.0.8|9001|9144|名称|地址|银行"});
    }

    // Another user changed the row, or added it, since it was read: nothing
    // is written, the box says so and the row as now stored is shown.
    void anotherUserCameFirst_data()
    {
        QTest::addColumn<bool>("rowRead");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("row changed") << true << "UPDATE 开票服务器及纳税人设置 SET 纳税人名称 = ?"
                                     << QVariantList{"他人名称"};
        QTest::newRow("row added") << false << "INSERT INTO 开票服务器及纳税人设置 VALUES (?, ?, ?, ?, ?, ?)"
                                   << QVariantList{"10.0.0.8", "9001", "914403001234567890", "他人名称", "旧地址", "旧银行"};
    }
    void anotherUserCameFirst()
    {
        QFETCH(bool, rowRead);
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        Fixture f(rowRead ? Seed(storedRow) : Seed(noData));
        f.type(kTyped);
        OtherUser other(f.env.databaseFile());
        other.exec(change, values);
        f.w->Command1->click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        QCOMPARE(f.count(kRows), 1);
        QCOMPARE(f.w->Text1[3]->text(), QStringLiteral("他人名称"));
    }

    // A failed read shows the window's error box and leaves the boxes empty.
    void failedLoadShowsErrorBox()
    {
        Fixture f([](TestEnv& env) { env.exec("DROP TABLE 开票服务器及纳税人设置"); });
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.messages.first().text.startsWith(QStringLiteral("错误码: ")));
        QVERIFY(f.ui.messages.first().text.contains(QStringLiteral(" 错误描述: ")));
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.boxes(), QStringList(6, QString()));
    }

    void closes()
    {
        Fixture f;
        f.w->Command2->click();
        QTRY_VERIFY(!f.w->isVisible());
    }
};

QTEST_MAIN(TestInvoiceServerWindow)
#include "tst_invoice_server_window.moc"
