/*
 * Keeps key-store values in the machine settings store. Each root and key path becomes a section
 * under "Keys/", and each value is kept as one string in the form an exported key file uses. value
 * and setValue pass through decode and encode. setText and setNumber first build the raw bytes,
 * which are text plus one zero, or four little-endian bytes.
 */
#include "platform/machine_keys.h"

#include "platform/legacy_text.h"
#include "platform/settings_store.h"

#include <QRegularExpression>
#include <QtEndian>

namespace platform {

namespace {

QString section(const QString& root, const QString& path)
{
    QString p = path;
    // For example, "SOFTWARE\Tools\" under HKEY_LOCAL_MACHINE becomes
    // "Keys/HKEY_LOCAL_MACHINE/SOFTWARE/Tools", and an empty path gives "Keys/HKEY_LOCAL_MACHINE".
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return QStringLiteral("Keys/") + root + (p.isEmpty() ? QString() : QLatin1Char('/') + p);
}

// Parses comma-separated hex bytes and skips empty parts, so "41,,00" gives two bytes and an empty
// list gives none with *ok true. A part that is not hex or has more than two digits, such as
// "100", fails the whole list.
QByteArray hexBytes(const QString& list, bool* ok)
{
    QByteArray out;
    *ok = true;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        bool good = false;
        const uint b = t.toUInt(&good, 16);
        if (!good || t.size() > 2 || b > 0xff) {
            *ok = false;
            return {};
        }
        out.append(char(b));
    }
    return out;
}

} // namespace

bool MachineKeys::keyExists(const QString& root, const QString& path)
{
    return SettingsStore::hasMachineSection(section(root, path));
}

std::optional<MachineKeyValue> MachineKeys::value(const QString& root, const QString& path,
                                                  const QString& name)
{
    const QString s = section(root, path);
    if (!SettingsStore::hasMachineValue(s, name))
        return std::nullopt;
    return decode(SettingsStore::machineValue(s, name));
}

void MachineKeys::setValue(const QString& root, const QString& path, const QString& name,
                           const MachineKeyValue& value)
{
    SettingsStore::setMachineValue(section(root, path), name, encode(value));
}

void MachineKeys::setText(const QString& root, const QString& path, const QString& name,
                          const QString& text)
{
    // The zero is what encode looks for before it stores the text as plain text.
    setValue(root, path, name, {KeyText, toLegacyCodePage(text) + QByteArray(1, '\0')});
}

void MachineKeys::setNumber(const QString& root, const QString& path, const QString& name,
                            quint32 number)
{
    QByteArray data(4, '\0');
    // For example, 266 becomes the bytes 0a 01 00 00, which encode writes as "dword:0000010a".
    qToLittleEndian(number, data.data());
    setValue(root, path, name, {KeyNumber, data});
}

QString MachineKeys::encode(const MachineKeyValue& value)
{
    if (value.type == KeyNumber && value.data.size() == 4)
        return QStringLiteral("dword:%1")
            .arg(qFromLittleEndian<quint32>(value.data.constData()), 8, 16, QLatin1Char('0'));
    // Text missing its zero, or holding another zero inside it, could not read back unchanged, so
    // it takes the hex form, such as "hex(1):61,62".
    if (value.type == KeyText && value.data.endsWith('\0') && value.data.count('\0') == 1) {
        const QString text = fromLegacyCodePage(value.data.chopped(1));
        // Text that would read back as another form is written as bytes.
        if (!text.startsWith(QLatin1String("dword:")) && !text.startsWith(QLatin1String("hex")))
            return text;
    }
    QStringList bytes;
    for (char c : value.data)
        bytes << QStringLiteral("%1").arg(uchar(c), 2, 16, QLatin1Char('0'));
    // Type 3 takes "hex:", and any other type shows its number, so type 2 gives "hex(2):".
    const QString prefix = value.type == KeyBinary ? QStringLiteral("hex:")
                                                   : QStringLiteral("hex(%1):").arg(value.type, 0, 16);
    return prefix + bytes.join(QLatin1Char(','));
}

MachineKeyValue MachineKeys::decode(const QString& stored)
{
    static const QRegularExpression dword(QStringLiteral("^dword:([0-9a-fA-F]{1,8})$"));
    static const QRegularExpression hex(QStringLiteral("^hex(?:\\(([0-9a-fA-F]{1,8})\\))?:(.*)$"));
    if (const auto m = dword.match(stored); m.hasMatch()) {
        QByteArray data(4, '\0');
        qToLittleEndian(m.captured(1).toUInt(nullptr, 16), data.data());
        return {KeyNumber, data};
    }
    if (const auto m = hex.match(stored); m.hasMatch()) {
        bool ok = false;
        const QByteArray data = hexBytes(m.captured(2), &ok);
        // A hex form whose byte list fails falls through, so "hex:zz" reads back as the text
        // "hex:zz".
        if (ok)
            return {m.captured(1).isEmpty() ? int(KeyBinary) : int(m.captured(1).toUInt(nullptr, 16)),
                    data};
    }
    // The zero is added back here, so text written by setText, such as "abc", decodes to the same
    // bytes it was encoded from.
    return {KeyText, toLegacyCodePage(stored) + QByteArray(1, '\0')};
}

} // namespace platform
