#pragma once
// Text in the legacy code page (GBK), the one that the suite's other
// programs read and write: hand-back files, per-office configuration files
// and the text values of the machine key store.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Characters the code page cannot hold become '?', as the desktop's own
// conversion does.
QByteArray toLegacyCodePage(const QString& text);
// Bytes that are no valid GBK sequence become U+FFFD.
QString fromLegacyCodePage(const QByteArray& bytes);
// Bytes in another code page, named as iconv names it ("CP1252", "CP932"):
// each byte that begins no valid sequence becomes U+FFFD. nullopt when the
// code page is not known here.
std::optional<QString> fromCodePage(const char* codePage, const QByteArray& bytes);

// Creates or overwrites a text file with `text` in the legacy code page.
// Returns false and fills *error when the file cannot be written.
bool writeLegacyTextFile(const QString& path, const QString& text, QString* error = nullptr);
// The whole file read as legacy text; nullopt when it cannot be read.
std::optional<QString> readLegacyTextFile(const QString& path);

} // namespace platform
