#pragma once
// A small chart of accounts for the subject window tests.

#include "support/test_env.h"

namespace testing {

// 10 现金类 { 1001 库存现金, 1002 银行 存款 { 100201 工商银行 } }, 20 负债, 9 其他
inline void addSmallChart(TestEnv& env)
{
    const char* rows[][3] = {
        {"10", "现金类", nullptr},   {"1001", "库存现金", "10"}, {"1002", "银行 存款", "10"},
        {"100201", "工商银行", "1002"}, {"20", "负债", nullptr}, {"9", "其他", ""},
    };
    for (const auto& r : rows)
        env.exec(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES (?, ?, ?)"),
                 {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]),
                  r[2] ? QVariant(QString::fromUtf8(r[2])) : QVariant()});
}

} // namespace testing
