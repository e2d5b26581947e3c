#pragma once
// The seal register (XZ印章设置): the list with its filters, one seal by ID,
// the add, the size/keeper update and the retirement, and the posts a
// department offers as keepers. A seal is live while its 作废日期 is Null.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace documents {

struct Seal {
    qint64 id = 0;
    QString code; // 编号
    QString name; // 名称
    QByteArray picture; // 文件
    QVariant height; // 高度 (cm)
    QVariant width;  // 宽度 (cm)
    QString department;
    QString departmentName;
    bool departmentFound = false; // the department's row exists
    QString post;
    QString postName;
    bool postFound = false; // the post's row exists
    QString holder; // the post's current holder, "" for none
    QVariant retiredOn; // 作废日期
    QString reason;

    bool retired() const { return !retiredOn.isNull(); }
};

struct SealFilter {
    bool retiredToo = false;
    std::optional<QString> department; // exactly this department
    std::optional<QString> holder;     // the current holder's exact name
};

struct SealEdit {
    QString name;
    QVariant height; // a number (cm)
    QVariant width;
    QString department;
    QString post;
    QByteArray picture;
};

struct SealPost {
    QString code;
    QString name;
    QString holder;
};

class SealRecords {
public:
    static QString table(); // XZ印章设置

    // Seals by department code, a seal whose department or post row is gone
    // included (departmentFound, postFound), so that it can be corrected.
    static QList<Seal> list(const SealFilter& filter);
    static std::optional<Seal> byId(qint64 id);
    // Live seals by name (the seal use dialog), with their pictures and
    // sizes, read from the seal table alone.
    static QList<Seal> liveSeals();
    // Adds the seal when no seal, live or retired, has its name, checked in
    // the insert's transaction: db::DuplicateKey("名称"). Returns it stored.
    static Seal insert(const SealEdit& seal);
    // Writes size, department and post of the seal (by name) if it still
    // holds what was read; db::StaleRecord otherwise. Returns it as it now
    // stands (its department's and post's names as read).
    static Seal update(const SealEdit& seal, const Seal& asRead);
    // Retires the seal (by name) if it is still live as read; the seal as
    // now stored.
    static Seal retire(const Seal& asRead, const QDate& on, const QString& reason);
    // Every post of a department, ended ones included, by post code.
    static QList<SealPost> posts(const QString& department);
    // 15 characters of "0"-"8", "a"-"z", "A"-"Z": a class drawn first, then
    // a character of it. Not compared with other seals' codes.
    static QString newCode();
};

// The seal a record is stamped with: a document kind's (mode "文件用印" and
// any other) or a countersign path's ("合同用印"), by the record's key.
class SealUseRecords {
public:
    static bool isCountersign(const QString& mode) { return mode == QStringLiteral("合同用印"); }
    // The stored seal name ("" for Null), or nullopt when no record has the key.
    static std::optional<QString> storedSeal(const QString& mode, const QString& key);
    // Stores the name (Null for "") if the record still holds asRead;
    // db::StaleRecord otherwise.
    static void store(const QString& mode, const QString& key, const QString& name, const QString& asRead);
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::Seal, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::SealEdit, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::SealPost, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::SealFilter, Q_RELOCATABLE_TYPE);
