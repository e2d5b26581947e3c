/*
 * Text rules for tax-control keys. It normalises a typed identifier into the one form that is
 * stored and looked up, builds the list entry and the status text, and composes the window's
 * messages by joining the department name and identifier into fixed texts.
 */
#include "invoicing/tax_key_rules.h"

#include "db/sql.h"
#include "shell/input_rules.h"

namespace invoicing {

QString halfWidth(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Full-width forms sit exactly 0xFEE0 above their ASCII characters. For example, U+FF21
        // minus 0xFEE0 gives 0x41, which is 'A'.
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return out;
}

QString keyIdentifier(const QString& typed)
{
    // The width is converted before trimming, so an ideographic space at either end becomes a
    // blank and is then trimmed away.
    return shell::trimBlanks(halfWidth(typed));
}

QString keyEntryText(const QString& identifier, const QDateTime& deletedAt)
{
    // A live key, whose deletedAt is invalid, shows its bare identifier. For example, a deleted
    // K01 becomes K01 followed by the deletion marker, the time and the closing bracket.
    if (!deletedAt.isValid())
        return identifier;
    return identifier + QStringLiteral("【已删除") + db::stampTimeText(deletedAt)
        + QStringLiteral("】");
}

QString keyStatus(const QString& loadedDiskId)
{
    // Any non-empty disk id counts as activated. Only an empty one asks for the machine disk id.
    return loadedDiskId.isEmpty() ? QStringLiteral("未激活，需要输入机器硬盘ID") : QStringLiteral("已激活");
}

QString keySavedMessage(const QString& departmentName)
{
    return QStringLiteral("部门【") + departmentName + QStringLiteral("】的税控钥匙信息已保存！");
}

QString keyDeleteQuestion(const QString& departmentName, const QString& identifier)
{
    return QStringLiteral("您确定要删除部门【") + departmentName + QStringLiteral("】\n") + QStringLiteral("对应的税控钥匙【")
        + identifier + QStringLiteral("】的信息？");
}

QString keyDeletedMessage(const QString& departmentName, const QString& identifier)
{
    return QStringLiteral("部门【") + departmentName + QStringLiteral("】\n") + QStringLiteral("对应的税控钥匙【")
        + identifier + QStringLiteral("】信息已被删除！");
}

QString keyTakenMessage(const QString& identifier)
{
    return QStringLiteral("税控钥匙标识【") + identifier + QStringLiteral("】已经存在，请重新输入！");
}

QString keyMissingMessage(const QString& identifier)
{
    return QStringLiteral("税控钥匙【") + identifier + QStringLiteral("】不存在，请重新选择！");
}

} // namespace invoicing
