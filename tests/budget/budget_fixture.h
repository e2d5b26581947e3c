#pragma once
// What the budget tests start from: budget systems and their items stored as
// a test needs them, the clerk at work, the plan window as a test drives it,
// and for the benchmarks their session and the bare fetch of a statement.

#include "budget/budget_plan_window.h"
#include "db/sql.h"
#include "support/fake_ui.h"
#include "support/test_env.h"
#include "support/window_fixture.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace testing {

// The clerk every budget window test works as.
inline Operator budgetClerk()
{
    return Operator("E01", QStringLiteral("财务部"), QStringLiteral("P1"), QStringLiteral("会计"));
}

inline QString todayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// A row of 预算体系索引; a Null id is given by the table.
struct BudgetSystemRow {
    QVariant id;
    QString code;
    QString name;
    QString planWord;
    QString category = QStringLiteral("01");
    QVariant type = QStringLiteral("预算主表");
    QVariant control = QStringLiteral("月度控制");
    QString start = QStringLiteral("2025-01-01");
    int parallel = 0;
};

// Stores the system; returns its ID.
inline qint64 insertBudgetSystem(const BudgetSystemRow& s)
{
    QStringList columns{"体系编号", "体系名称", "预算计划字", "部门类别代号", "预算类型", "预算控制", "起始日期", "平行审批"};
    QVariantList values{s.code, s.name, s.planWord, s.category, s.type, s.control, s.start, s.parallel};
    if (!s.id.isNull()) {
        columns.prepend(QStringLiteral("ID"));
        values.prepend(s.id);
    }
    return db::insert(QStringLiteral("预算体系索引"), columns, values);
}

// System 9 (YS09) of the items tests.
inline BudgetSystemRow testSystem(const QString& category = QStringLiteral("01"))
{
    BudgetSystemRow s{9, QStringLiteral("YS09"), QStringLiteral("测试体系"), QStringLiteral("测")};
    s.category = category;
    return s;
}

// A row of 预算体系明细表, started 2025-01-01 and last written by "X".
struct BudgetItemRow {
    QVariant position;
    QString code;
    QString name;
    QVariant hasFormula = 0;
    QVariant source{};
    QVariant dataCode{};
    QVariant dataName{};
    QVariant monthlyInput{};
    QVariant remark{};
};

// Stores the items of a system in order, with IDs from firstId on (Null: the
// table's own).
inline void insertBudgetItems(qint64 system, const QList<BudgetItemRow>& items, const QVariant& firstId = {})
{
    qint64 id = firstId.toLongLong();
    for (const BudgetItemRow& i : items) {
        db::execute("INSERT INTO 预算体系明细表 (ID, 体系ID, 序, 明细科目代号, 科目名称, 是否有公式, 数据来源, 对应数据代号, "
                    "对应数据名称, 月度预算输入方式, 备注, 起始日期, updatedate, CzyDH) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2025-01-01', '2025/01/01 00:00:00', 'X')",
                    {firstId.isNull() ? QVariant() : QVariant(id++), system, i.position, i.code, i.name, i.hasFormula,
                     i.source, i.dataCode, i.dataName, i.monthlyInput, i.remark});
    }
}

// The plan window over the seeded database, the clerk at work.
struct BudgetPlanFixture : WindowFixture<budget::Frm预算计划体系设置> {
    explicit BudgetPlanFixture(const Seed& seed) : WindowFixture(seed, budgetClerk()) {}

    void activate()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    // The one box shown: the window's information box with this text.
    void expectBox(const QString& text)
    {
        QCOMPARE(ui.texts(), QStringList{text});
        QCOMPARE(ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(ui.messages.first().icon, platform::Icon::Information);
    }
};

// A statement's rows, every one fetched whole: the bare cost a list is
// measured against.
struct Fetched {
    int columns = 0;
    int values = 0; // the valid ones
};
inline Fetched fetchWhole(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = db::query(sql, params);
    Fetched f;
    f.columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < f.columns; ++c)
            f.values += q.value(c).isValid();
    }
    return f;
}

// A benchmark's environment and desktop for the whole run, filled once.
struct BenchSession {
    template <class Fill>
    void start(Fill fill)
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<FakeUi>();
        fill();
    }
    void end()
    {
        ui.reset();
        env.reset();
    }
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeUi> ui;
};

} // namespace testing
