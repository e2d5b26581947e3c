#pragma once
// A small chart of accounts for the subject window tests.

#include "support/subject_data.h"
#include "support/test_env.h"

namespace testing {

// 10 现金类 { 1001 库存现金, 1002 银行 存款 { 100201 工商银行 } }, 20 负债, 9 其他
inline void addSmallChart(TestEnv& env)
{
    addSubjects(env, {{"10", "现金类"}, {"1001", "库存现金", "10"}, {"1002", "银行 存款", "10"},
                      {"100201", "工商银行", "1002"}, {"20", "负债"}, {"9", "其他", QString("")}});
}

} // namespace testing
