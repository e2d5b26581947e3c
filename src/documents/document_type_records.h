#pragma once
// The register of administrative documents: document types (XZ文件类型),
// the kinds under each type (XZ文件名称, referred to elsewhere by their
// 文件编号), the one switch "自定义文件" (SystemSetup), the number rule of a
// kind (编码规则, found by number and name together) and the attachment
// templates of a kind (XZ文件附件模板). Deletes remove one row and never
// cascade: what refers to a type or kind stays in its table.

#include "shell/stamp_rules.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace documents {

struct DocumentType {
    qint64 id = 0;
    QString code;
    QString name;
};

// A kind as stored; Null flags read as 0.
struct DocumentKind {
    qint64 id = 0;
    QString code;
    QString name;
    QString typeCode;
    QString routeMode; // "多级" or "单级" as stored
    bool announcement = false;
    bool notice = false;
    bool approval = false;
    bool isPublic = false;
};

// The values of a number rule as the window edits them.
// A kind as a list of every live kind offers it.
struct KindName {
    QString code; // 文件编号
    QString name; // 文件名称
};

struct NumberRule {
    QString number; // the kind's 文件编号, half of the key
    QString name;   // the kind's 文件名称, the other half
    QString header;
    int digits = 6;
    bool department = false;
    bool year = false;
    bool month = false;
};

// A rule as it was read, for the check that it is unchanged when it is saved.
struct NumberRuleAsRead {
    QString number;
    QString name;
    bool found = false;
    qint64 uniqueId = 0;
    // Raw stored values (Null stays Null).
    QVariant header, department, year, month, digits;
    // What the window shows: a value left Null shows as the design value
    // (empty header, six digits, not ticked), as does a missing row.
    NumberRule shown;
};

struct AttachmentTemplate {
    qint64 id = 0;
    QString title;
    QString type;
    QString kindCode; // the kind's 文件编号 the row carries
    // Who uploaded the content last, and when (CzyDH, updatedate).
    QString user;
    QDateTime updated;
};

class DocumentTypeRecords {
public:
    // Types, in order of code.
    static QList<DocumentType> types();
    // The type stored.
    static DocumentType insertType(const QString& code, const QString& name);
    // StaleRecord when the row no longer holds asRead's code and name; the
    // type as it now stands.
    static DocumentType updateType(const QString& code, const QString& name, const DocumentType& asRead);
    static void deleteType(const DocumentType& asRead);

    // The switch "允许有自定义文件": a missing row counts as allowed; any
    // stored value but "是" as not allowed.
    static bool customDocumentsAllowed();
    // Stores "是" or "否", adding the row when there is none.
    static void setCustomDocuments(bool allowed);

    // The kinds of a type, in order of code.
    static QList<DocumentKind> kinds(const QString& typeCode);
    // Every kind not withdrawn whose type exists, code and name, in order of
    // code.
    static QList<KindName> liveKindNames();
    // Adds the kind under its type and stores its number rule, together. A
    // code another kind has is DuplicateKey("文件编号"); a type that is gone
    // is StaleRecord; nothing is then written. 设置日期 is the stamp's day.
    // Returns the kind stored.
    static DocumentKind insertKind(const DocumentKind& kind, const NumberRule& rule, const NumberRuleAsRead& ruleAsRead,
                                   const shell::Stamp& stamp);
    // Writes name, flags, route mode and the stamp's day, and stores the
    // rule, together. Code and type stay (the rule's number is the kind's
    // code). Returns the kind as it now stands.
    static DocumentKind updateKind(const DocumentKind& kind, const DocumentKind& asRead, const NumberRule& rule,
                                   const NumberRuleAsRead& ruleAsRead, const shell::Stamp& stamp);
    static void deleteKind(const DocumentKind& asRead);
    // Writes the public flag of the kind read as asRead, if it still holds
    // what was read (StaleRecord otherwise); returns the kind as now stored.
    static DocumentKind setPublic(const DocumentKind& asRead, bool isPublic);

    // The first rule stored under the number and name, compared as given.
    static NumberRuleAsRead rule(const QString& number, const QString& name);

    // The templates of a kind, in the order they were added.
    static QList<AttachmentTemplate> templates(const QString& kindCode);
    // StaleRecord when the kind (id and code) is gone. Returns the row stored.
    static AttachmentTemplate insertTemplate(qint64 kindId, const QString& kindCode, const QString& title,
                                             const QString& type, const QByteArray& content,
                                             const shell::Stamp& stamp);
    // Rewrites the template read as asRead, if it still holds what was read
    // (its last upload included); StaleRecord otherwise. An empty content
    // keeps the stored one. Returns the row as it is stored now.
    static AttachmentTemplate replaceTemplate(const AttachmentTemplate& asRead, const QString& title,
                                              const QString& type, const QByteArray& content,
                                              const shell::Stamp& stamp);
    static void deleteTemplate(const AttachmentTemplate& asRead);
    // The stored bytes; empty when the row is gone or holds none.
    static QByteArray templateContent(qint64 id);

    // The route flags on a kind's row (修改路径, 部门主管审批), by the kind's
    // code; nullopt when no kind has the code.
    struct RouteFlagsAsStored {
        bool mayEditRoute = false;
        bool headApproval = false;
    };
    static std::optional<RouteFlagsAsStored> routeFlags(const QString& kindCode);
    // Writes one route flag, or the routing mode (流程类型), of the kind; a
    // kind that is gone is db::StaleRecord. Unguarded: a two-valued flag is
    // written whole (the other value is all another user can have stored);
    // the mode is written with the conversion of the kind's steps.
    static void setMayEditRoute(const QString& kindCode, bool on);
    static void setHeadApproval(const QString& kindCode, bool on);
    static void setRouteMode(const QString& kindCode, const QString& mode);

    // The seal a kind is stamped with, by the kind's code ("" for Null);
    // nullopt when no kind has the code.
    static std::optional<QString> sealOf(const QString& kindCode);
    // Stores the kind's seal (Null for "") while it still is asRead;
    // db::StaleRecord otherwise.
    static void setSeal(const QString& kindCode, const QString& name, const QString& asRead);
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::AttachmentTemplate, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::DocumentKind, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::DocumentType, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::KindName, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::NumberRule, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::NumberRuleAsRead, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::DocumentTypeRecords::RouteFlagsAsStored, Q_RELOCATABLE_TYPE);
