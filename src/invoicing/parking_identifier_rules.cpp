/*
 * Turns plain values into the identifier window's texts and choices; each function reads only its
 * arguments and keeps no state.
 */
#include "invoicing/parking_identifier_rules.h"

namespace invoicing {

QString payeeDefault(const QVariant& bank, const QVariant& account, const QVariant& address)
{
    QString text = bank.isNull() ? QString() : bank.toString();
    if (!account.isNull())
        text += QLatin1Char(' ') + account.toString();
    if (!address.isNull())
        text += address.toString();
    return text;
}

QString authorisationStamp(const QString& userCode, const QDateTime& at)
{
    // HH is the 24-hour clock, so a stamp at half past two in the afternoon reads 14:30.
    return QLatin1Char('|') + userCode + QLatin1Char('&') + at.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
        + QStringLiteral("| ");
}

AuthorisationHistories afterSave(const AuthorisationHistories& asRead, bool authorise, const QString& stamp)
{
    AuthorisationHistories now = asRead;
    (authorise ? now.granted : now.revoked) += stamp;
    return now;
}

QString codePart(const QString& text)
{
    // Only a space counts as the split: " 1001 x" gives an empty code, and a tab stays inside the
    // code.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString codeNameText(const QString& code, const std::optional<QString>& name)
{
    return name ? code + QLatin1Char(' ') + *name : code;
}

QString goodsEntryText(const QString& chargeCode, const QString& goodsName, const QString& goodsCode)
{
    return chargeCode + QLatin1Char(' ') + goodsName + QStringLiteral("【") + goodsCode + QStringLiteral("】");
}

int firstContaining(const QStringList& entries, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).contains(text))
            return i;
    return -1;
}

} // namespace invoicing
