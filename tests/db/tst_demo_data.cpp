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
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("department"); // column holding a department code
        QTest::addColumn<QString>("post");       // column holding a post code, "" none
        QTest::addColumn<bool>("postInDepartment");
        QTest::newRow("document routing") << "XZ文件默认流转路径设置" << "部门编号" << "岗位编号" << true;
        QTest::newRow("countersign steps") << "合同类型流转路径设置" << "部门编号" << "岗位编号" << true;
        QTest::newRow("countersign coverage") << "合同会签路径覆盖范围" << "部门编号" << "" << false;
        QTest::newRow("contract using departments") << "合同使用部门设置" << "部门" << "" << false;
        QTest::newRow("document using departments") << "文件使用部门设置" << "部门" << "" << false;
        QTest::newRow("sign report steps") << "签报流程设置" << "部门编号" << "岗位编号" << true;
        QTest::newRow("reimbursement steps") << "报销审批路径" << "部门代号" << "岗位代号" << true;
        QTest::newRow("bonus steps") << "奖金类审批流程详细" << "部门" << "岗位" << true;
        QTest::newRow("seals") << "XZ印章设置" << "部门" << "岗位" << true;
    }
    void referencesResolve()
    {
        QFETCH(QString, table);
        QFETCH(QString, department);
        QFETCH(QString, post);
        QFETCH(bool, postInDepartment);
        QStringList broken;
        const QString postColumn = post.isEmpty() ? QStringLiteral("NULL") : db::ident(post);
        for (const QSqlRecord& r : db::rows(QStringLiteral("SELECT %1, %2 FROM %3")
                                                .arg(db::ident(department), postColumn, db::ident(table)))) {
            const QString dept = r.value(0).toString();
            if (dept.isEmpty())
                continue;
            if (!db::exists(QStringLiteral("SELECT 1 FROM 职能部门new WHERE 职能部门编号 = ?"), {dept}))
                broken << QStringLiteral("department %1").arg(dept);
            if (post.isEmpty() || r.isNull(1))
                continue;
            const QString code = r.value(1).toString();
            const QString where = postInDepartment ? QStringLiteral(" AND 职能部门代号 = ?") : QString();
            QVariantList params{code};
            if (postInDepartment)
                params << dept;
            if (!db::exists(QStringLiteral("SELECT 1 FROM 岗位信息new WHERE 岗位代号 = ?") + where, params))
                broken << QStringLiteral("post %1 of %2").arg(code, dept);
        }
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }

private:
    TestEnv m_env;
};

QTEST_MAIN(TestDemoData)
#include "tst_demo_data.moc"
