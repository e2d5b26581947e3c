#pragma once
// Reading a file the user chose. A FIFO, device, socket or folder chosen in a
// file dialog would hang the program (open(2) of a FIFO waits for a writer,
// a device's read need never end), so only regular files are read.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The whole content of the regular file at `path` (a link to one is
// followed). Anything else is refused without waiting on it; nullopt then,
// and *error says why in words for the user.
std::optional<QByteArray> readRegularFile(const QString& path, QString* error = nullptr);

} // namespace platform
