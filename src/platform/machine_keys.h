#pragma once
// The machine-wide key store: typed values under key paths such as
// "SOFTWARE\Microsoft\Shared Tools\MSINFO" of a root key such as
// HKEY_LOCAL_MACHINE, where the desktop keeps the locations of shared tools.
// The values live in the machine settings store (section "Keys/<root>/<path>",
// one entry per value name) in the form an exported key file writes them:
//   dword:0000010a        a 32-bit number (type 4)
//   hex(2):41,00          raw bytes of the type in parentheses
//   hex:01,02             raw bytes of type 3 (binary)
//   anything else         text (type 1), stored with its terminating zero

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

enum MachineKeyType : int {
    KeyText = 1,
    KeyExpandText = 2,
    KeyBinary = 3,
    KeyNumber = 4,
};

struct MachineKeyValue {
    int type = KeyText;
    QByteArray data; // text in the legacy code page, numbers little-endian
};

// The root key of machine-wide values.
inline QString localMachine()
{
    return QStringLiteral("HKEY_LOCAL_MACHINE");
}

class MachineKeys {
public:
    // True when the key path holds any value or sub-key.
    static bool keyExists(const QString& root, const QString& path);
    static std::optional<MachineKeyValue> value(const QString& root, const QString& path,
                                                const QString& name);
    // Administrators, set-up scripts and tests.
    static void setValue(const QString& root, const QString& path, const QString& name,
                         const MachineKeyValue& value);
    static void setText(const QString& root, const QString& path, const QString& name,
                        const QString& text);
    static void setNumber(const QString& root, const QString& path, const QString& name,
                          quint32 number);

    // The stored form of a value and back.
    static QString encode(const MachineKeyValue& value);
    static MachineKeyValue decode(const QString& stored);
};

} // namespace platform
