#pragma once
// Accounting subjects (财务科目) as the tests write them: the one place the
// table's rows are seeded.

#include "support/test_env.h"

#include <QString>
#include <QVariant>

namespace testing {

// One subject; what is left out stays empty (a Null parent: a top subject).
struct Subject {
    QString code{};
    QString name{};
    QVariant parent{};   // 上级科目代号
    QVariant category{}; // 费用类别
    QVariant ended{};    // 终止日期
};

inline void addSubject(TestEnv& env, const Subject& s)
{
    env.exec("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号, 费用类别, 终止日期) VALUES (?, ?, ?, ?, ?)",
             {s.code, s.name, s.parent, s.category, s.ended});
}

inline void addSubjects(TestEnv& env, std::initializer_list<Subject> subjects)
{
    for (const Subject& s : subjects)
        addSubject(env, s);
}

} // namespace testing
