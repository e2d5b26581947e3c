#pragma once
// Urgency levels of administrative documents (XZ紧急程度), the handling time
// of the two fixed document kinds (紧急程度时间段设置), and the free-text
// options of a document kind (XZ文件辅助选项). The suite's document programs
// read them; this program maintains them.

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace documents {

struct UrgencyLevel {
    qint64 id = 0;
    QVariant order;     // 序 as stored (may be Null)
    QString name;       // 紧急程度
    QVariant hours;     // 时限 as stored
    QString postNames;  // 岗位, names joined with "|"; "" for Null
    QString postCodes;  // 岗位编号, codes joined likewise
};

// One line of the time-period window: a kind's hours and its exempt post.
struct UrgencyTime {
    QString name;       // "紧急", "一般", or whatever else is stored
    QVariant hours;     // 时间长度 as stored
    QVariant postCode;  // 岗位 as stored (Null: no exempt post)
    QString postName;   // the post's name; "" when the post no longer exists
};

// What the window writes for one kind; `asRead` is the row it showed, or
// nullptr when the kind had no row.
struct UrgencyTimeWrite {
    QString name;
    qint64 hours = 0;
    QString postCode;   // "" writes Null
    const UrgencyTime* asRead = nullptr;
};

struct DocumentOption {
    qint64 id = 0;
    QString text;
    QString kindNumber; // the kind's 文件编号 it was listed under
};

class UrgencyRecords {
public:
    static QString levelTable() { return QStringLiteral("XZ紧急程度"); }
    static QString timeTable() { return QStringLiteral("紧急程度时间段设置"); }
    static QString optionTable() { return QStringLiteral("XZ文件辅助选项"); }

    // ---- Levels, in order of 序 (equal numbers in the order they were stored).
    static QList<UrgencyLevel> levels();
    // Empty names and codes write Null. Returns the level stored. The order
    // is the one `listed` (the levels as read) gave it: refused
    // (db::StaleRecord, nothing written) when a level not read there holds it.
    static UrgencyLevel insertLevel(int order, const QString& name, double hours, const QString& postNames,
                                    const QString& postCodes, const QList<UrgencyLevel>& listed);
    // Writes hours, position and posts of a level as it was read; StaleRecord
    // when another user changed (its name included) or deleted it meanwhile.
    // Returns the level as it now stands.
    static UrgencyLevel updateLevel(const UrgencyLevel& asRead, int order, double hours,
                            const QString& postNames, const QString& postCodes);
    static void deleteLevel(const UrgencyLevel& asRead);
    // Gives two levels their new positions together, or neither; the two
    // as now stored.
    static std::pair<UrgencyLevel, UrgencyLevel> storePositions(const UrgencyLevel& first, int firstOrder,
                                                                const UrgencyLevel& second, int secondOrder);

    // ---- Time periods.
    // Every row with its post's name (left join: a post that no longer
    // exists has an empty name).
    static QList<UrgencyTime> times();
    // Updates each kind's row (as read) or adds it, all in one transaction.
    static void saveTimes(const QList<UrgencyTimeWrite>& writes);

    // ---- Options of a document kind, in the order they were added.
    static QList<DocumentOption> options(const QString& kindNumber);
    // Adds an option the kind does not have yet, compared exactly (case and
    // blanks count); db::DuplicateKey("选项") when it has.
    // Returns the option stored.
    static DocumentOption addOption(const QString& kindNumber, const QString& text);
    // Returns the option as it now stands.
    static DocumentOption changeOption(const DocumentOption& asRead, const QString& text);
    static void deleteOption(const DocumentOption& asRead);
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::DocumentOption, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::UrgencyLevel, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::UrgencyTime, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::UrgencyTimeWrite, Q_RELOCATABLE_TYPE);
