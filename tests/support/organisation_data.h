#pragma once
// A small organisation for the organisation window tests:
//   1 总部 (序号 2)  ── 11 财务部 (序号 3) ── 1101 核算组 (序号 4)
//   2 管理处 (序号 1)
//   9 旧部门 (ended)
// Posts: P1 会计 (1, holder E1), P2 出纳 (1, no holder), P3 主管 (11, flagged),
// P4 专员 (11, unresolved category), P8 文员 (2), P9 旧岗 (1, ended, flagged).
// A seed for testing::WindowFixture (support/window_fixture.h).

#include "support/window_fixture.h"

namespace testing {

// Department category 01, post category 01 and the employee E1 张三.
inline void addOrganisationCategories(TestEnv& env)
{
    env.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '职能部门')");
    env.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理岗')");
    env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E1', '张三')");
}

inline void loadSmallOrganisation(TestEnv& env)
{
    addOrganisationCategories(env);
    const QList<QVariantList> departments = {
        {"1", "总部", 2, QVariant()}, {"11", "财务部", 3, QVariant()},
        {"1101", "核算组", 4, QVariant()}, {"2", "管理处", 1, QVariant()},
        {"9", "旧部门", 5, QStringLiteral("2020-01-01")}};
    for (const QVariantList& d : departments)
        env.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 序号, 终止日期) "
                 "VALUES (?, ?, '01', ?, ?)",
                 d);
    env.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('11', '1', '2015-01-01')");
    env.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('1101', '11', '2015-01-01')");
    const QList<QVariantList> posts = {
        {"P1", "会计", "1", "01", "E1", QVariant(), 0},
        {"P2", "出纳", "1", "01", QVariant(), QVariant(), 0},
        {"P3", "主管", "11", "01", QVariant(), QVariant(), 1},
        {"P4", "专员", "11", "99", QVariant(), QVariant(), 0},
        {"P8", "文员", "2", "01", QVariant(), QVariant(), 0},
        {"P9", "旧岗", "1", "01", QVariant(), QStringLiteral("2021-01-01"), 1}};
    for (const QVariantList& p : posts)
        env.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 工号, "
                 "起始日期, 终止日期, 非本部门制单) VALUES (?, ?, ?, ?, ?, '2015-01-01', ?, ?)",
                 p);
}

} // namespace testing
