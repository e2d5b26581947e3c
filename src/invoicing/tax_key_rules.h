#pragma once
// The rules of the tax-control keys, kept apart from their window: the one
// form an identifier is stored and looked up in, what a list entry and the
// status box show, and the window's messages.

#include <QDateTime>
#include <QString>

namespace invoicing {

// Full-width forms (U+FF01 to U+FF5E) as their ASCII characters, the
// ideographic space as a blank; everything else as it is.
QString halfWidth(const QString& text);
// An identifier as stored and looked up: half-width, then trimmed of blanks.
QString keyIdentifier(const QString& typed);

// A key's list entry: the identifier, and for a deleted key
// "【已删除" & the deletion time ("YYYY/MM/DD HH:mm:SS") & "】".
QString keyEntryText(const QString& identifier, const QDateTime& deletedAt);
// The status shown for the disk id loaded with a key.
QString keyStatus(const QString& loadedDiskId);

QString keySavedMessage(const QString& departmentName);
QString keyDeleteQuestion(const QString& departmentName, const QString& identifier);
QString keyDeletedMessage(const QString& departmentName, const QString& identifier);
QString keyTakenMessage(const QString& identifier);
QString keyMissingMessage(const QString& identifier);

} // namespace invoicing
