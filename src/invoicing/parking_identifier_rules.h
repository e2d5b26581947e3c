#pragma once
// The texts of the parking-lot identifier window that follow from values
// alone: the payee preset of an office, the authorisation stamp and the
// histories a save leaves, the "code name" texts of the picker boxes and of
// the goods list, and the goods list's pre-selection.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace invoicing {

// 开户银行 (Null as empty), then one blank and 银行账号 when that is not
// Null, then 办公地址 directly behind. A bank that already holds its account
// (as the office editor stores it) is taken unchanged.
QString payeeDefault(const QVariant& bank, const QVariant& account, const QVariant& address);

// "|" user "&" yyyy-MM-dd hh:mm "| ".
QString authorisationStamp(const QString& userCode, const QDateTime& at);

// The two histories after a save: the stamp goes behind the history of the
// choice made; the other history is kept as read.
struct AuthorisationHistories {
    QString granted; // 授权信息
    QString revoked; // 取消授权信息
    bool operator==(const AuthorisationHistories&) const = default;
};
AuthorisationHistories afterSave(const AuthorisationHistories& asRead, bool authorise, const QString& stamp);

// The text before the first blank; the whole text when it holds none.
QString codePart(const QString& text);
// Code, blank, name of the row found; the code alone when no row was found.
QString codeNameText(const QString& code, const std::optional<QString>& name);

// A goods list entry: DH, blank, SKXM, 【SKDH】.
QString goodsEntryText(const QString& chargeCode, const QString& goodsName, const QString& goodsCode);
// The index of the first entry containing text; -1 when none does (or the
// text is empty).
int firstContaining(const QStringList& entries, const QString& text);

} // namespace invoicing
