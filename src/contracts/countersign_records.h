#pragma once
// Countersign paths of a contract type (合同会签路径设置).

#include <QDate>
#include <QList>
#include <QString>

#include "shell/stamp_rules.h"

#include <optional>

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
    bool hasSeal = false;      // 印章名称 not Null
    bool hasDocument = false;  // 对应行政文件编号 not Null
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

// A document kind a path may be linked to.
struct DocumentKindLink {
    QString code;
    QString name;
    bool operator==(const DocumentKindLink&) const = default;
};

struct CountersignRecords {
    // The type's paths by code; terminated ones only when asked for.
    static QList<CountersignPath> paths(const QString& typeCode, bool withTerminated);
    static bool codeExists(const QString& code);
    // The code the next generated path of the type gets, and its serial.
    static QPair<QString, int> nextCode(const QString& typeCode);
    // Inserts the path (generating its code when none is typed) in one
    // transaction; DuplicateKey("路径编号") when a typed code is taken.
    static CountersignPath insert(const NewPath& p, const shell::Stamp& stamp);
    // Updates name, note, mode and head approval and returns the path as now
    // stored (the name trimmed, a note of blanks read back as none). This,
    // the link and the end or restore write only while the path still holds
    // every column as read (db::StaleRecord otherwise).
    static CountersignPath update(const CountersignPath& changed, const CountersignPath& asRead);
    // The path of that code as stored now; id 0 when there is none.
    static CountersignPath path(const QString& code);
    // The kinds that are not withdrawn, with their type, by code.
    static QList<DocumentKindLink> documentKinds();
    // Links the path to a kind (an empty code: to none).
    static void setDocument(const CountersignPath& asRead, const DocumentKindLink& kind);
    // End or restore the path while it is still as read; the path as now
    // stored.
    static CountersignPath terminate(const CountersignPath& asRead, const shell::Stamp& stamp);
    static CountersignPath restore(const CountersignPath& asRead, const shell::Stamp& stamp);

    // The seal a path is stamped with, by the path's code ("" for Null);
    // nullopt when no path has the code.
    static std::optional<QString> sealOf(const QString& pathCode);
    // Stores the path's seal (Null for "") while it still is asRead;
    // db::StaleRecord otherwise.
    static void setSeal(const QString& pathCode, const QString& name, const QString& asRead);
};

} // namespace contracts

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(contracts::CountersignPath, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(contracts::NewPath, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(contracts::DocumentKindLink, Q_RELOCATABLE_TYPE);
