#pragma once
// Two settings stores: the per-user store that other programs of the suite
// write (database location), and the machine-wide store that only the
// administrator can write (built-in logins, program folder, tool paths).

#include <QString>
#include <QVariant>

namespace platform {

class SettingsStore {
public:
    // Per-user value of the application "Tessaly2011": section/key, or the default.
    static QString userValue(const QString& section, const QString& key,
                             const QString& defaultValue = QString());
    static bool hasUserValue(const QString& section, const QString& key);
    static void setUserValue(const QString& section, const QString& key, const QString& value);
    // The per-user file, whether it exists or not (for a message naming it).
    static QString userFile();

    // Machine-wide value of the same application.
    static QString machineValue(const QString& section, const QString& key,
                                const QString& defaultValue = QString());
    static bool hasMachineValue(const QString& section, const QString& key);
    // True when the machine store holds any value at or below `section`.
    static bool hasMachineSection(const QString& section);
    // Administrators and tests only.
    static void setMachineValue(const QString& section, const QString& key, const QString& value);

    static QString application();
};

} // namespace platform
