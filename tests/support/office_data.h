#pragma once
// Management offices for the tests that need them: one office row with the
// columns a test sets, the rest Null.

#include "support/test_env.h"

#include <QString>
#include <QVariant>

namespace testing {

struct OfficeRow {
    QString code{};
    QVariant name{};
    QVariant department{}; // 对应部门代号
    QVariant bank{};       // 开户银行
    QVariant account{};    // 银行账号
    QVariant type{};       // 商用物业
    QVariant interface{};  // 接口调用
    QVariant ended{};      // 终止日期
    QVariant address{};    // 办公地址
    QVariant head{};       // GYD_fzrName
    QVariant prefix{};     // 编号字
    QVariant start{};      // 起始编号
};

inline void addOffice(TestEnv& env, const OfficeRow& o)
{
    env.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 开户银行, 银行账号, 商用物业, 接口调用, 终止日期, "
             "办公地址, GYD_fzrName, 编号字, 起始编号, 开始日期, czydh, Updatedate) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-1-1', 'E1', '2024-01-01 08:00:00')",
             {o.code, o.name, o.department, o.bank, o.account, o.type, o.interface, o.ended, o.address, o.head,
              o.prefix, o.start});
}

} // namespace testing
