#pragma once
// Charge items (收费项目, 押金项目) as the charge tests write them.

#include "support/test_env.h"

#include <QString>
#include <QVariant>

namespace testing {

// One row of SetupSFXM; what is left out takes the column's default.
struct ChargeItem {
    QString code{};
    QString name{};
    QVariant display{};
    QVariant chargeClass{}; // 收费类别
    QVariant subject{};     // 对应科目
    QVariant bill{};        // 票据类型
    QVariant rate = 0;
    QVariant taxSubject{};  // 应税科目
    QVariant remark{};
    int deposit = 0;
    QVariant ended{};       // 终止日期
};

inline void addChargeItem(TestEnv& env, const ChargeItem& c)
{
    env.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 票据类型, 税率, 应税科目, bz, 押金, 终止日期) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {c.code, c.name, c.display, c.chargeClass, c.subject, c.bill, c.rate, c.taxSubject, c.remark,
              c.deposit, c.ended});
}

} // namespace testing
