// A text the window presets longer than its column is never cut at the
// save: the payee a department's office gives its new identifier (bank,
// account and address together) is refused by name, the focus in its box,
// and nothing is stored until the user shortens it.
#include "db/sql.h"
#include "invoicing/parking_identifier_window.h"
#include "platform/keyed_tree.h"
#include "shell/stamp_rules.h"
#include "support/charge_data.h"
#include "support/office_data.h"
#include "support/organisation_data.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using W = invoicing::frm开票部门对应停车场标识设置;

namespace {

// Office 01 of department 21 keeps a bank of 100 characters, an account of
// 40 and an address of 200: its payee is 341 characters; 收款方信息 holds 200.
const QString kBank(100, QChar(u'银'));
const QString kAccount(40, QLatin1Char('6'));
const QString kAddress(200, QChar(u'址'));

void longPayee(TestEnv& env)
{
    for (const Department& d : {Department{"1", "总部"}, Department{"21", "翠湖管理处"}})
        addDepartment(env, d);
    addSuperior(env, {"21", "1"});
    addOffice(env, {.code = "01", .name = "翠湖花园", .department = "21", .bank = kBank, .account = kAccount,
                    .address = kAddress});
    addSubject(env, {"600102", "停车费收入"});
    addChargeItem(env, {.code = "11", .name = "停车费", .chargeClass = "停车收费", .subject = "600102"});
    env.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES ('01', '11', '102', '停车服务', 9)");
}

struct Fixture : WindowFixture<W> {
    Fixture() : WindowFixture(longPayee, Operator("0012")) { w->resize(800, 530); }
    QString stored(const QString& column)
    {
        const QList<QSqlRecord> rows = db::rows(QStringLiteral("SELECT * FROM 接口标识 WHERE 标识 = 'CH-9'"));
        return rows.isEmpty() ? QStringLiteral("~") : rows.first().value(column).toString();
    }
};

} // namespace

class TestPayeePreset : public QObject {
    Q_OBJECT
private slots:
    void overLongPresetRefusedAtTheSave()
    {
        Fixture f;
        clickNode(f.w->TreeView1, f.w->TreeView1->node("$21"));
        const QString preset = f.w->Text1_7_->text();
        QCOMPARE(preset.size(), 341); // shown whole, as the office keeps it
        f.w->Text1_0_->setText(QStringLiteral("CH-9"));
        f.w->Text1_1_->setText(QStringLiteral("临停"));
        f.w->Command7_Click();
        f.w->Text3->setText(QStringLiteral("11"));
        f.w->Command14_Click();
        f.ui.clear();
        f.w->Command1_Click();
        QCOMPARE(f.ui.texts().last(), QStringLiteral("收款方信息不能超过200个字符！"));
        QCOMPARE(f.w->focusWidget(), f.w->Text1_7_);
        QCOMPARE(f.stored("收款方信息"), QStringLiteral("~"));
        QCOMPARE(f.w->Text1_7_->text(), preset); // nothing cut

        // Shortened by the user, it is stored as the box holds it.
        f.w->Text1_7_->setText(preset.left(200));
        f.ui.clear();
        f.w->Command1_Click();
        QCOMPARE(f.ui.texts().last(), QStringLiteral("部门【翠湖管理处】的停车场标识信息保存成功！"));
        QCOMPARE(f.stored("收款方信息"), preset.left(200));
    }
};

QTEST_MAIN(TestPayeePreset)
#include "tst_payee_preset.moc"
