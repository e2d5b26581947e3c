#pragma once
// Accounting subjects (财务科目), expense categories (科目类别) with their
// subject lists (科目类别对应科目), and the invoice-subject mapping
// (票据科目转换). All SQL of the subject windows lives here.

#include "shell/stamp_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace subjects {

// One row of the subject tree query, in tree order.
struct SubjectTreeRow {
    QString code;
    QString name;
    QString parent; // empty for a root (Null or the empty text)
};

} // namespace subjects

// Texts alone: a list of many grows without moving each row.
Q_DECLARE_TYPEINFO(subjects::SubjectTreeRow, Q_RELOCATABLE_TYPE);

namespace subjects {

// The columns the subject editor writes.
struct AccountingSubject {
    QString code;
    QString name;
    QString parent;   // empty writes Null
    bool budget = false;
    bool nonBudget = false;
    bool other = false;
    bool expenseItem = false;
    QString category; // empty writes Null
    QString remark;
};

// A subject as the editor shows it, with the category its 费用类别 names.
struct SubjectDetail {
    AccountingSubject subject;
    QString joinedCategory; // empty when the subject names no stored category
    QString taxCode;        // the joined category's tax subject, empty for none
};

class SubjectRecords {
public:
    // All subjects, or the live ones, ordered by code length and code.
    static QList<SubjectTreeRow> treeRows(bool liveOnly = false);
    static QString treeQueryText(bool liveOnly);
    static std::optional<SubjectDetail> detail(const QString& code);
    // The subject's name, empty when no subject has that code.
    static QString nameOf(const QString& code);
    // 科目名称 of the subject of that code; none when no subject has the code.
    static std::optional<QString> findName(const QString& code);
    static bool exists(const QString& code);
    // Inserts a new subject (its category is written as given) and returns
    // the subject stored. In one transaction: a code already stored is
    // db::DuplicateKey ("科目代号"); a parent no longer stored is
    // db::StaleRecord.
    static AccountingSubject insert(const AccountingSubject& s, const shell::Stamp& stamp);
    // Rewrites the subject stored under storedCode, its code included; the
    // children follow a changed code. Returns the subject as it now stands;
    // none when no such subject is stored.
    // With asRead (the subject as the window read it): the row must still
    // hold every column the editor read, or db::StaleRecord and nothing is
    // written; a new code already stored is db::DuplicateKey ("科目代号"), a
    // parent no longer stored db::StaleRecord.
    static std::optional<AccountingSubject> update(const QString& storedCode, const AccountingSubject& s,
                                                   const shell::Stamp& stamp,
                                                   const std::optional<AccountingSubject>& asRead = std::nullopt);
    // Deletes the subject unless it has children, checked in the same
    // statement: a subject that has (or meanwhile got) a child stays and
    // db::StaleRecord is thrown. With asRead the row must also still be as
    // read; a subject already gone is then StaleRecord too.
    static void remove(const QString& code,
                       const std::optional<AccountingSubject>& asRead = std::nullopt);
    // Sets or clears (empty) the category of the subject as read, while the
    // row still holds what was read (db::StaleRecord otherwise); false when
    // no subject has its code.
    static bool setCategory(const AccountingSubject& asRead, const QString& category);
};

struct ExpenseCategory {
    qint64 id = 0;
    QString name;
    QString taxCode; // empty for none
    QString taxName; // empty when the tax subject is not stored
    bool terminated = false;
};

struct CategorySubjectLink {
    qint64 id = 0;
    QString category;
    QString code;
    QString name;
};

class CategoryRecords {
public:
    // The category window reopens the shared connection before each of its
    // reads and writes; throws DbError when that fails.
    static void reconnect();
    // Ordered by name; terminated ones only when asked for.
    static QList<ExpenseCategory> list(bool withTerminated);
    static QStringList activeNames();
    // Every category's name, terminated ones too, as stored (by ID).
    static QStringList everyName();
    static std::optional<ExpenseCategory> byName(const QString& name);
    // True when another category (any state) carries the name.
    static bool nameTaken(const QString& name, qint64 exceptId = 0);
    // Empty tax code writes Null. Returns the category as stored (its new
    // ID, the tax subject's name as the list reads it). The name is checked
    // free in the same transaction: a name another category carries (or
    // took meanwhile) is db::DuplicateKey ("类别") and nothing is added.
    static ExpenseCategory insert(const QString& name, const QString& taxCode);
    // Name and tax code, in one transaction: a name another category carries
    // is db::DuplicateKey ("类别"); with asRead (the category as the window
    // listed it), a row no longer holding what was read is db::StaleRecord.
    // Nothing is written then. Returns the category as now stored; none when
    // no category has the ID (without asRead).
    static std::optional<ExpenseCategory> update(qint64 id, const QString& name, const QString& taxCode,
                                                 const std::optional<ExpenseCategory>& asRead = std::nullopt);
    // While the row still holds what was read; db::StaleRecord otherwise.
    // Returns the category as now stored.
    static ExpenseCategory setTerminated(const ExpenseCategory& asRead, bool terminated);
    // Sets the tax subject of the category of that name; false when none.
    // With taxAsRead (its tax subject as the caller read it, empty for
    // none) the category must still have it, or db::StaleRecord and nothing
    // is written.
    static bool setTaxSubject(const QString& name, const QString& taxCode,
                              const std::optional<QString>& taxAsRead = std::nullopt);

    static QList<CategorySubjectLink> links(const QString& category);
    static qint64 addLink(const QString& category, const QString& code, const QString& name);
    // While the link still holds what was read; db::StaleRecord otherwise.
    static void removeLink(const CategorySubjectLink& asRead);
};

struct InvoiceSubjectMapping {
    QString invoiceCode;
    QString invoiceName;
    QString subjectCode;
    QString subjectName;
    QString remark;
};

class InvoiceMappingRecords {
public:
    // Ordered by code length and code.
    static QList<InvoiceSubjectMapping> list();
    static std::optional<InvoiceSubjectMapping> byCode(const QString& invoiceCode);
    // A code already stored is db::DuplicateKey (the unique key refuses it).
    // Returns the mapping stored.
    static InvoiceSubjectMapping insert(const InvoiceSubjectMapping& m, const shell::Stamp& stamp);
    // Rewrites the row found by storedCode: the mapping as it now stands,
    // none when the row is gone. With asRead (the row as the window showed
    // it) the row must still hold it, or db::StaleRecord and nothing is
    // written.
    static std::optional<InvoiceSubjectMapping> update(const QString& storedCode, const InvoiceSubjectMapping& m,
                                                       const shell::Stamp& stamp,
                                                       const std::optional<InvoiceSubjectMapping>& asRead = std::nullopt);
    // With asRead, only while the row is as read (else db::StaleRecord).
    static void remove(const QString& invoiceCode,
                       const std::optional<InvoiceSubjectMapping>& asRead = std::nullopt);
};

} // namespace subjects

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(subjects::AccountingSubject, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(subjects::SubjectDetail, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(subjects::ExpenseCategory, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(subjects::CategorySubjectLink, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(subjects::InvoiceSubjectMapping, Q_RELOCATABLE_TYPE);
