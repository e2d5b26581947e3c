#pragma once
// Special review rights (专项审核权限表): a named type of right held by one
// post of one department.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace organisation {

struct SpecialRightRow {
    qint64 id = 0;
    QString departmentCode;
    QString postCode;
    QString departmentName;
    QString postName;
    QString holderName; // empty when the post has no holder
};

struct CurrentPost {
    QString code;
    QString name;
    QString holderName;
};

class SpecialRightRecords {
public:
    // The types of right: the distinct non-Null 类型 values, in order.
    static QStringList types();
    // The rights of one type whose department and post still exist, in order
    // of post code.
    static QList<SpecialRightRow> rightsOfType(const QString& type);
    // Writes the right stored under id; when id is 0 or that row is gone, a
    // new row is added. Returns the row's id.
    static qint64 save(qint64 id, const QString& type, const QString& departmentCode,
                       const QString& postCode);
    static void remove(qint64 id);
    // At least one row of this type for this department and post.
    static bool holds(const QString& type, const QString& departmentCode, const QString& postCode);

    // The department's posts that have started on or before the day and have
    // not ended by it, in order of post code.
    static QList<CurrentPost> postsCurrentOn(const QString& departmentCode, const QDate& day);
};

} // namespace organisation
