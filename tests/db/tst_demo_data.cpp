// The demo database is what a new user first opens: every step, seal and
// department list in it must name departments and posts that exist, or its
// windows show empty lists that look like faults.

#include "db/sql.h"
#include "support/test_env.h"

#include <QSqlRecord>
#include <QTest>

using testing::TestEnv;

class TestDemoData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env.loadDemoData(); }

    void referencesResolve_data()
    {
        // Each row's department code, and its post code or Null where the
        // table holds none.
        QTest::addColumn<QString>("references");
        QTest::addColumn<bool>("postInDepartment");
        QTest::newRow("document routing") << "SELECT 部门编号, 岗位编号 FROM XZ文件默认流转路径设置" << true;
        QTest::newRow("countersign steps") << "SELECT 部门编号, 岗位编号 FROM 合同类型流转路径设置" << true;
        QTest::newRow("countersign coverage") << "SELECT 部门编号, NULL FROM 合同会签路径覆盖范围" << false;
        QTest::newRow("contract using departments") << "SELECT 部门, NULL FROM 合同使用部门设置" << false;
        QTest::newRow("document using departments") << "SELECT 部门, NULL FROM 文件使用部门设置" << false;
        QTest::newRow("sign report steps") << "SELECT 部门编号, 岗位编号 FROM 签报流程设置" << true;
        QTest::newRow("reimbursement steps") << "SELECT 部门代号, 岗位代号 FROM 报销审批路径" << true;
        QTest::newRow("bonus steps") << "SELECT 部门, 岗位 FROM 奖金类审批流程详细" << true;
        QTest::newRow("seals") << "SELECT 部门, 岗位 FROM XZ印章设置" << true;
        QTest::newRow("budget plan steps") << "SELECT 部门编号, 岗位编号 FROM 预算审核路径设置" << true;
    }
    void referencesResolve()
    {
        QFETCH(QString, references);
        QFETCH(bool, postInDepartment);
        QStringList broken;
        for (const QSqlRecord& r : db::rows(references)) {
            const QString dept = r.value(0).toString();
            if (dept.isEmpty())
                continue;
            if (!db::exists(QStringLiteral("SELECT 1 FROM 职能部门new WHERE 职能部门编号 = ?"), {dept}))
                broken << QStringLiteral("department %1").arg(dept);
            if (r.isNull(1))
                continue;
            const QString code = r.value(1).toString();
            const bool found =
                postInDepartment
                    ? db::exists(QStringLiteral("SELECT 1 FROM 岗位信息new WHERE 岗位代号 = ? AND 职能部门代号 = ?"),
                                 {code, dept})
                    : db::exists(QStringLiteral("SELECT 1 FROM 岗位信息new WHERE 岗位代号 = ?"), {code});
            if (!found)
                broken << QStringLiteral("post %1 of %2").arg(code, dept);
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

private:
    TestEnv m_env;
};

QTEST_MAIN(TestDemoData)
#include "tst_demo_data.moc"
