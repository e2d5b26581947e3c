#pragma once
// The organisation the department-tree benchmarks load: 5,000 departments in
// five levels, numbered in no tree order so that a build has real work to do.
// Every non-top department has an open link to its superior (from
// 2016-01-01) and, with `endedLinks`, an ended one to another department of
// the level above.

#include "db/sql.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing {

constexpr int kBenchDepartments = 5000;

// Writes the departments and links; returns every department code.
inline QStringList fillBenchOrganisation(bool endedLinks)
{
    static const QList<int> levelSizes{8, 40, 200, 1000, 3752};
    QStringList all;
    db::inTransaction([&] {
        QStringList previous;
        int serial = 0;
        for (int level = 0; level < levelSizes.size(); ++level) {
            QStringList current;
            for (int i = 0; i < levelSizes.at(level); ++i) {
                const QString code = QString::number(100000 + (serial * 7919) % 900000);
                ++serial;
                db::execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 序号, 显示协调位置) "
                                           "VALUES (?, ?, ?, ?)"),
                            {code, QStringLiteral("部门%1").arg(serial), serial, serial});
                if (!previous.isEmpty()) {
                    if (endedLinks)
                        db::execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期, 终止日期) "
                                                   "VALUES (?, ?, '2010-01-01', '2015-12-31')"),
                                    {code, previous.at((i + 1) % previous.size())});
                    db::execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) "
                                               "VALUES (?, ?, '2016-01-01')"),
                                {code, previous.at(i % previous.size())});
                }
                current << code;
                all << code;
            }
            previous = current;
        }
    });
    return all;
}

} // namespace testing
