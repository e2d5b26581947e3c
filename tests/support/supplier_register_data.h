#pragma once
// Suppliers for the supplier register tests: the one place their rows are
// written; fields left out stay Null.

#include "support/window_fixture.h"

#include <QDate>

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

} // namespace testing
