/*
 * Plain functions over the boxes' texts and the stored numbering: the shown defaults, the
 * explanation line, the refusal of typed text, and the start check that save runs against the
 * numbering read.
 */
#include "invoicing/export_numbering_rules.h"

#include <QRegularExpression>

#include <limits>

namespace invoicing {

qint64 prefixShown(const QVariant& storedPrefix)
{
    return storedPrefix.isNull() ? 888 : storedPrefix.toLongLong();
}

qint64 startShown(const QVariant& storedStart)
{
    return storedStart.isNull() ? 1 : storedStart.toLongLong();
}

QString numberingExplanation(const QString& prefix, const QString& start)
{
    // The start as 确定 stores it, a number: leading zeros typed or pasted
    // are no part of it.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // Digit-only text loses its leading zeros but keeps one digit. "007" becomes "7", padded to
    // "00000007"; "000" becomes "0", padded to "00000000". Other text is padded as typed.
    QString padded = start;
    if (digits.match(start).hasMatch()) {
        qsizetype zeros = 0;
        while (zeros + 1 < start.size() && start.at(zeros) == QLatin1Char('0'))
            ++zeros;
        padded = start.mid(zeros);
    }
    // An empty start gets no padding, and eight or more characters show unpadded.
    if (!padded.isEmpty() && padded.size() < 8)
        padded = QString(8 - padded.size(), QLatin1Char('0')) + padded;
    return QStringLiteral("【说明】导出文件的编号将从") + prefix + padded + QStringLiteral("开始");
}

std::optional<QString> numberingRefusal(const QString& prefix, const QString& start)
{
    if (prefix.isEmpty() || start.isEmpty())
        return QStringLiteral("编号字和起始编号不能为空");
    static const QRegularExpression prefixRule(QStringLiteral("^[1-9][0-9]{0,2}$"));
    if (!prefixRule.match(prefix).hasMatch())
        return QStringLiteral("编号字必须是1到3位数字，且第一位不能为0");
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(start).hasMatch())
        return QStringLiteral("起始编号只能是数字");
    // A start past the 32-bit maximum, such as 2147483648, or one too long for toULongLong, gets
    // the same refusal.
    bool ok = false;
    const qulonglong value = start.toULongLong(&ok);
    if (!ok || value > qulonglong(std::numeric_limits<qint32>::max()))
        return QStringLiteral("起始编号不能大于2147483647");
    return std::nullopt;
}

qint64 lowestStart(const QVariant& storedStart)
{
    return storedStart.isNull() ? 1 : storedStart.toLongLong();
}

bool startAllowed(const QVariant& storedPrefix, const QVariant& storedStart, qint64 prefix, qint64 start)
{
    // With stored prefix 12 and start 500, typed 12 with 499 is refused, while 12 with 500 or 13
    // with 1 is allowed.
    if (storedPrefix.isNull() || storedPrefix.toLongLong() != prefix)
        return true;
    return start >= lowestStart(storedStart);
}

QString prefixTakenMessage(const QString& prefix)
{
    return QLatin1Char('[') + prefix + QStringLiteral("]已经被其他项目使用，请设置另外的编号字");
}

QString startTooLowMessage(qint64 lowest)
{
    return QStringLiteral("起始编号必须大于等于") + QString::number(lowest);
}

} // namespace invoicing
