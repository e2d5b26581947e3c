#pragma once
// A small organisation for the organisation window tests:
//   1 总部 (序号 2)  ── 11 财务部 (序号 3) ── 1101 核算组 (序号 4)
//   2 管理处 (序号 1)
//   9 旧部门 (ended)
// Posts: P1 会计 (1, holder E1), P2 出纳 (1, no holder), P3 主管 (11, flagged),
// P4 专员 (11, unresolved category), P8 文员 (2), P9 旧岗 (1, ended, flagged).
// A seed for testing::WindowFixture (support/window_fixture.h), and the one
// place departments, their superiors and posts are written: a test that
// needs a row of its own adds it with addDepartment, addSuperior or addPost.

#include "support/window_fixture.h"

namespace testing {

// One department; what is left out stays empty.
struct Department {
    QString code{};
    QString name{};
    QVariant category{};
    QVariant order{};        // 序号
    QVariant coordination{}; // 显示协调位置
    QVariant ended{};
};

inline void addDepartment(TestEnv& env, const Department& d)
{
    env.exec("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号, 序号, 显示协调位置, 终止日期) "
             "VALUES (?, ?, ?, ?, ?, ?)",
             {d.code, d.name, d.category, d.order, d.coordination, d.ended});
}

// A department's superior from a start date (2015-01-01 unless given), ended
// when `ended` is set.
struct Superior {
    QString department{};
    QVariant superior{};
    QVariant start = QStringLiteral("2015-01-01");
    QVariant ended{};
};

inline void addSuperior(TestEnv& env, const Superior& s)
{
    env.exec("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期, 终止日期) VALUES (?, ?, ?, ?)",
             {s.department, s.superior, s.start, s.ended});
}

// One post; what is left out stays empty.
struct Post {
    QString code{};
    QString name{};
    QString department{};
    QVariant category{};
    QVariant holder{}; // 工号
    QVariant start{};
    QVariant ended{};
    int foreignPreparer = 0; // 非本部门制单
};

inline void addPost(TestEnv& env, const Post& p)
{
    env.exec("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号, 工号, 起始日期, 终止日期, "
             "非本部门制单) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {p.code, p.name, p.department, p.category, p.holder, p.start, p.ended, p.foreignPreparer});
}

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
    for (const Department& d : {Department{"1", "总部", "01", 2}, Department{"11", "财务部", "01", 3},
                                Department{"1101", "核算组", "01", 4}, Department{"2", "管理处", "01", 1},
                                Department{"9", "旧部门", "01", 5, {}, "2020-01-01"}})
        addDepartment(env, d);
    addSuperior(env, {"11", "1"});
    addSuperior(env, {"1101", "11"});
    for (const Post& p : {Post{"P1", "会计", "1", "01", "E1", "2015-01-01"},
                          Post{"P2", "出纳", "1", "01", {}, "2015-01-01"},
                          Post{"P3", "主管", "11", "01", {}, "2015-01-01", {}, 1},
                          Post{"P4", "专员", "11", "99", {}, "2015-01-01"},
                          Post{"P8", "文员", "2", "01", {}, "2015-01-01"},
                          Post{"P9", "旧岗", "1", "01", {}, "2015-01-01", "2021-01-01", 1}})
        addPost(env, p);
}

} // namespace testing
