#pragma once
// Suppliers for the supplier register tests: the one place their rows are
// written; fields left out stay Null. Also the register's window over them.

#include "db/sql.h"
#include "suppliers/supplier_window.h"
#include "support/window_fixture.h"

#include <QDate>
#include <QTest>

namespace testing {

struct SupplierRow {
    QString code{};
    QString name{};
    QVariant category{};
    QString start = QStringLiteral("2020-01-01");
    QVariant end{};
    QVariant remark{};
};

inline void addSupplier(TestEnv& env, const SupplierRow& s)
{
    env.exec("INSERT INTO 供方信息 (供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注) VALUES (?, ?, ?, ?, ?, ?)",
             {s.code, s.name, s.category, s.start, s.end, s.remark});
}

// A day counted from today, as the register stores it.
inline QString dayText(int fromToday)
{
    return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

// The supplier register over the seeded rows, at work for E01.
struct SupplierRegisterFixture : WindowFixture<suppliers::frm供应商设置> {
    explicit SupplierRegisterFixture(const Seed& seed = demoData) : WindowFixture(seed, Operator("E01")) {}

    // The list's row of the supplier with this code; -1 when not listed.
    int rowOf(const QString& code) const
    {
        return w->list->list().rowWhere([&](const suppliers::Supplier& s) { return s.code == code; });
    }
    // A click on the supplier's row of the list.
    void click(const QString& code)
    {
        const int row = rowOf(code);
        QVERIFY2(row > 0, qPrintable(code));
        clickCell(w->list->MSFlexGrid1, row, suppliers::SupplierListPanel::ColCode);
    }
    // 显示终止 ticked or unticked.
    void showEnded(bool ended)
    {
        w->list->Check1->setChecked(ended);
        w->list->Check1_Click();
    }
    QString focused() const { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
};

} // namespace testing
