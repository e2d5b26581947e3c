#pragma once
// The export numbering of an office (编号字 and 起始编号 of 设置管理处): what
// the numbering boxes show, the first file number they explain, and what
// 确定 refuses before anything is read or written.

#include <QString>
#include <QVariant>

#include <optional>

namespace invoicing {

// The numbers the boxes show of a stored numbering: a Null prefix 888, a
// Null start 1.
qint64 prefixShown(const QVariant& storedPrefix);
qint64 startShown(const QVariant& storedStart);

// "【说明】导出文件的编号将从" + prefix + the start as stored (a number,
// without leading zeros) zero-padded to eight digits (a longer one in full;
// none when its box is empty) + "开始".
QString numberingExplanation(const QString& prefix, const QString& start);

// The first refusal of the boxes' texts, in the order 确定 checks them, or
// none: both filled; a prefix of one to three digits without a leading 0;
// a start of digits only, within a 32-bit integer column.
std::optional<QString> numberingRefusal(const QString& prefix, const QString& start);

// Whether a start number may be stored beside the prefix: a prefix equal to
// the stored one (not Null) keeps the start at or above the stored start (1
// when Null); a new prefix, or none stored, takes any start.
bool startAllowed(const QVariant& storedPrefix, const QVariant& storedStart, qint64 prefix, qint64 start);
// The stored start as the refusal names it.
qint64 lowestStart(const QVariant& storedStart);

QString prefixTakenMessage(const QString& prefix);
QString startTooLowMessage(qint64 lowest);

} // namespace invoicing
