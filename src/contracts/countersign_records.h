#pragma once
// Countersign paths of a contract type (合同会签路径设置).

#include <QDate>
#include <QList>
#include <QString>

namespace contracts {

struct CountersignPath {
    qint64 id = 0;
    QString code;
    QString name;
    QString typeCode;
    QString note;          // Null reads as ""
    bool singleLevel = false;
    bool headApproval = false;
    bool terminated = false;
    QString seal;          // Null reads as ""
    QString documentCode;  // Null reads as ""
    QString documentName;
    int serial = 0;
};

struct NewPath {
    QString typeCode;
    QString typedCode;     // empty: generate the code
    QString name;
    QString note;
    bool singleLevel = false;
    bool headApproval = false;
};

struct CountersignRecords {
    // The type's paths by code; terminated ones only when asked for.
    static QList<CountersignPath> paths(const QString& typeCode, bool withTerminated);
    static bool codeExists(const QString& code);
    // The code the next generated path of the type gets, and its serial.
    static QPair<QString, int> nextCode(const QString& typeCode);
    // Inserts the path (generating its code when none is typed) in one
    // transaction; DuplicateKey("路径编号") when a typed code is taken.
    static CountersignPath insert(const NewPath& p, const QString& op, const QDate& today);
    // Updates name, note, mode and head approval, guarded by what was read.
    static void update(const CountersignPath& changed, const CountersignPath& asRead);
    static void terminate(qint64 id, const QString& op, const QDate& today);
    static void restore(qint64 id, const QString& op, const QDate& today);
};

} // namespace contracts
