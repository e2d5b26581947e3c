/*
 * Wraps QSettings in INI format under one application name. Each call opens a fresh QSettings
 * object for either the user or the system scope, with keys addressed as "section/key". Reads give
 * the default for an absent key and rejoin values split at commas. User-scope reads and lookups
 * turn fallbacks off, so machine values never pass for user ones. Writes reach the file when each
 * call's QSettings object is destroyed.
 */
#include "platform/settings_store.h"

#include <QSettings>

namespace platform {

QString SettingsStore::application()
{
    return QStringLiteral("Tessaly2011");
}


namespace {

// INI files: on Linux $XDG_CONFIG_HOME/Tessaly2011.ini per user and
// /etc/xdg/Tessaly2011.ini for the machine.
QSettings open(QSettings::Scope scope)
{
    return QSettings(QSettings::IniFormat, scope, SettingsStore::application());
}

QString fullKey(const QString& section, const QString& key)
{
    // For example section "Database" and key "Path" give "Database/Path", a key inside that
    // section's group.
    return section + QLatin1Char('/') + key;
}

QString read(QSettings::Scope scope, const QString& section, const QString& key,
             const QString& defaultValue)
{
    QSettings s = open(scope);
    if (scope == QSettings::UserScope)
        s.setFallbacksEnabled(false); // the machine file must not fill in user keys
    const QVariant v = s.value(fullKey(section, key));
    // The default is used only for an absent key; a key stored with an empty value reads back as
    // an empty string.
    if (!v.isValid())
        return defaultValue;
    // The INI format splits an unquoted value at its commas; read it back whole.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

} // namespace

QString SettingsStore::userValue(const QString& section, const QString& key,
                                 const QString& defaultValue)
{
    return read(QSettings::UserScope, section, key, defaultValue);
}

bool SettingsStore::hasUserValue(const QString& section, const QString& key)
{
    QSettings s = open(QSettings::UserScope);
    s.setFallbacksEnabled(false);
    return s.contains(fullKey(section, key));
}

void SettingsStore::setUserValue(const QString& section, const QString& key, const QString& value)
{
    QSettings s = open(QSettings::UserScope);
    s.setValue(fullKey(section, key), value);
}

QString SettingsStore::userFile()
{
    return open(QSettings::UserScope).fileName();
}

QString SettingsStore::machineValue(const QString& section, const QString& key,
                                    const QString& defaultValue)
{
    return read(QSettings::SystemScope, section, key, defaultValue);
}

bool SettingsStore::hasMachineValue(const QString& section, const QString& key)
{
    QSettings s = open(QSettings::SystemScope);
    return s.contains(fullKey(section, key));
}

bool SettingsStore::hasMachineSection(const QString& section)
{
    QSettings s = open(QSettings::SystemScope);
    // Inside the group, allKeys lists keys of subgroups too, so a section that holds only
    // subsections still counts as present.
    s.beginGroup(section);
    return !s.allKeys().isEmpty();
}

void SettingsStore::setMachineValue(const QString& section, const QString& key,
                                    const QString& value)
{
    QSettings s = open(QSettings::SystemScope);
    s.setValue(fullKey(section, key), value);
}

} // namespace platform
