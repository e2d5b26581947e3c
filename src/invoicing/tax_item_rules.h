#pragma once
// The rules of the tax-control items grid, kept apart from its window: what
// a row shows of a charge item and of the chosen office's stored row, which
// rows a save writes, and the messages it gives.

#include "invoicing/tax_item_records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace invoicing {

// One row of the item grid: the charge item, and the tax-control cells as
// they stand (`setting`: its ID names the stored row, 0 for none; its
// subjects are those the row shows) with the subjects' names.
struct TaxItemLine {
    TaxChargeItem item;
    TaxItemSetting setting;
    QString subjectName;
    QString taxSubjectName;

    bool operator==(const TaxItemLine&) const = default;
};

// "code name", or nothing without a code (a code naming no subject shows
// the code and one blank).
QString subjectText(const QString& code, const QString& name);
// A subject name shown in the 对应科目 column: without its CR LF pairs.
QString withoutLineBreaks(const QString& name);
// The first blank-separated word of a text (a name up to its first blank).
QString firstWord(const QString& text);
// The office as the export names it: the office box's text after its first
// blank (the whole text without one).
QString exportedOfficeName(const QString& boxText);
// A charge-item code as the server compares codes: letter case and trailing
// blanks aside.
QString itemKey(const QString& code);

// The row of a charge item before an office is chosen, and again at each
// office choice before the stored rows apply: the item's own subjects,
// empty tax-control cells.
TaxItemLine itemLine(const TaxChargeItem& item);
// The row with the office's stored row applied: its cells, its ID, its
// 应税科目 (emptied when Null), its 对应科目 unless that is Null.
TaxItemLine storedLine(const TaxChargeItem& item, const StoredTaxItem& stored);
// The stored row each charge item shows: of two rows of one item the later.
QHash<QString, int> latestByItem(const QList<StoredTaxItem>& stored);

// The three tax-control cells of a row: all empty, some, or all filled.
enum class CellsFilled { None, Some, All };
CellsFilled cellsFilled(const TaxItemSetting& cells);
// A rate as a save takes it: digits with at most one point between digits.
bool isRateText(const QString& text);
// The rate a save or an apply stores for a cell's text, as its column holds
// it; none when the text is no rate.
std::optional<double> storedRate(const QString& text);

// What an apply copies to other offices: the row of every item that has a
// stored row, with the values the row shows (its rate as stored, an empty
// one as Null).
QList<TaxItemSetting> appliedSettings(const QList<TaxItemLine>& lines);
// Whether a row's cells hold what no save has stored: a stored row's cells
// no longer as its stored row (`asRead`) showed them, a row without one
// given cells other than its charge item's.
bool unsaved(const TaxItemLine& now, const std::optional<TaxItemLine>& asRead);
// Why an apply copies nothing while a row is unsaved: it names the item.
QString unsavedMessage(const TaxChargeItem& item);
// Why an apply copies nothing: the first of those rows whose rate is not
// empty and no rate (the save's message); none when every rate is.
std::optional<QString> applyRefusal(const QList<TaxItemLine>& lines);
// The box after an apply that left offices unwritten: a line per office
// ("code name：" and why).
struct NotApplied {
    QString office; // as the list shows it, "code name"
    QString why;
};
QString notAppliedMessage(const QList<NotApplied>& offices);

// "DH XM": the charge item as its column shows it and the messages name it.
QString itemText(const TaxChargeItem& item);
QString incompleteMessage(const TaxChargeItem& item);
QString badRateMessage(const TaxChargeItem& item);
QString savedMessage(const QString& officeName);
QString notSavedMessage(const QString& officeName);

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::TaxItemLine, Q_RELOCATABLE_TYPE);
