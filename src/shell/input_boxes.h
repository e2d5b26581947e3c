#pragma once
// Boxes held to the columns they are saved into (shell/input_rules.h): a box
// that writes a column takes no more characters than the column holds,
// counted after the trim the save applies. An edit or paste that would
// overflow is cut to the room left, as a plain maximum length does; one that
// brings a character the box does not take is refused whole. A one-line box
// takes no control characters: a tab or line break becomes a blank, any other
// is dropped; a multi-line box keeps its line breaks (and tabs where it types
// them). Boxes that show stored or handed-over text show it as plain text.

#include "shell/input_rules.h"

#include <QString>
#include <QList>
#include <QVariant>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace shell {

struct EditCheck;

// The box's InputRule, installed when it has none yet. Every box it holds
// takes no control characters.
InputRule* inputRule(QLineEdit* box);

// Holds the box to the column's size. Returns the limit (0: none known).
int holdToColumn(QLineEdit* box, const QString& table, const QString& column, Trim trim = Trim::None);
int holdToLimit(QLineEdit* box, int characters, Trim trim = Trim::None);
// A "code name" box whose code (the text before the first blank, white
// space around the text passed over) is saved into the column: the code is held to it.
int holdCodeToColumn(QLineEdit* box, const QString& table, const QString& column);
// Multi-line boxes: an edit that would overflow is cut to the room left.
// Text the window sets as a whole (a record shown) is kept as it is; an edit
// may then shorten it, never lengthen it. Tab moves the focus on
// (tabLeavesBox). No control character comes in by an edit (multiLineText).
int holdToColumn(QPlainTextEdit* box, const QString& table, const QString& column,
                 Trim trim = Trim::None);
int holdToColumn(QTextEdit* box, const QString& table, const QString& column, Trim trim = Trim::None);
int holdToLimit(QPlainTextEdit* box, int characters, Trim trim = Trim::None);
int holdToLimit(QTextEdit* box, int characters, Trim trim = Trim::None);

// The box takes only these characters, typed or pasted.
void allowOnly(QLineEdit* box, const QString& characters, bool onePoint = false);
// What the digit key filter lets through: digits and "-".
void allowDigits(QLineEdit* box);
// What the decimal key filter lets through: digits, "-" and one ".".
void allowDecimal(QLineEdit* box);

// Tab in a multi-line box moves to the next control, as in a one-line box;
// the box takes no control character but its line breaks.
void tabLeavesBox(QPlainTextEdit* box);
void tabLeavesBox(QTextEdit* box);
// Every multi-line box under root (a window, run as it loads), but a
// document editor that types its tabs (typesTabs).
void tabLeavesMultiLineBoxes(QWidget* root);
void typesTabs(QWidget* documentEditor);
bool takesTabs(const QWidget* box);

// Shows a text in a one-line box from its first character, however wide.
void showText(QLineEdit* box, const QString& text);

// A date box that may show no date (a Null date): blank until a date is set.
void allowNoDate(QDateEdit* box);
bool allowsNoDate(const QDateEdit* box);
// The box's date; Null while it shows no date.
QVariant dateInBox(const QDateEdit* box);
// Shows a date; a Null or invalid one as no date where the box allows it,
// else as today.
void showDate(QDateEdit* box, const QVariant& date);

// The checks an editor's save runs on a number box, in order: not a number
// (the window's own message), then below zero and beyond its column, each
// naming the field; each puts the focus in the box.
QList<EditCheck> numberChecks(std::function<ColumnNumber()> read, const QString& notANumber,
                              const QString& field, QWidget* box);

// The check of a window with both bounds of a range: the lower one not over
// the upper one ("金额下限不能大于金额上限！"), the focus in the lower box.
// Bounds that are no numbers are left to their own checks.
EditCheck boundsCheck(std::function<ColumnNumber()> lower, std::function<ColumnNumber()> upper,
                      const QString& lowerField, const QString& upperField, QWidget* lowerBox);
QString boundsOrderMessage(const QString& lowerField, const QString& upperField);

// Shows text as it is, never as rich text.
void setPlainText(QLabel* label, const QString& text);
// Every label under root (status panels included) shows its text as plain text.
void showLabelsAsPlainText(QWidget* root);

} // namespace shell
