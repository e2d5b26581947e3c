#pragma once
// Special review rights (专项审核权限表): a named type of right held by one
// post of one department.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace organisation {

struct SpecialRightRow {
    qint64 id = 0;
    QString departmentCode;
    QString postCode;
    QString departmentName;
    QString postName;
    QString holderName; // empty when the post has no holder
};

// The columns of a stored right, as a window read them.
struct StoredRight {
    QString type;
    QString departmentCode;
    QString postCode;
    qint64 id = 0; // the records name the row by the id they are given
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
    // new row is added. Returns the row as stored and listed: its id, and the
    // names read back with it (empty when its department or post is gone).
    // With asRead (the row as the window read it) a stored row must still
    // hold it: a row changed or removed meanwhile is db::StaleRecord, never
    // stored anew.
    static SpecialRightRow save(qint64 id, const QString& type, const QString& departmentCode,
                            const QString& postCode,
                            const std::optional<StoredRight>& asRead = std::nullopt);
    // With asRead, only while the row is as read (else db::StaleRecord).
    static void remove(qint64 id, const std::optional<StoredRight>& asRead = std::nullopt);
    // At least one row of this type for this department and post.
    static bool holds(const QString& type, const QString& departmentCode, const QString& postCode);

    // The department's posts that have started on or before the day and have
    // not ended by it, in order of post code.
    static QList<CurrentPost> postsCurrentOn(const QString& departmentCode, const QDate& day);
};

} // namespace organisation

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::SpecialRightRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::StoredRight, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::CurrentPost, Q_RELOCATABLE_TYPE);
