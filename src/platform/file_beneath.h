#pragma once
// Reading a file that a stored reference names inside a folder of the
// program, where anyone who can write that folder could plant a link.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The bytes of the regular file at `relative` ("/"-separated, no "..")
// beneath `folder`. No link is followed on the way, neither a linked
// subfolder nor the file itself (the folder itself may be one), and a FIFO
// or device is not opened for reading. nullopt and *error (a sentence for the
// user) otherwise.
std::optional<QByteArray> readFileBeneath(const QString& folder, const QString& relative,
                                          QString* error = nullptr);

} // namespace platform
