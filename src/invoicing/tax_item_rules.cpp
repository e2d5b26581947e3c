/*
 * Pure functions over the rows of the item grid. itemLine builds a row from a charge item alone,
 * storedLine lays an office's stored row over it, and unsaved compares a row's current cells with
 * what one of those two would show. appliedSettings and applyRefusal prepare an apply and both
 * test rates through storedRate, so an apply accepts the same rates as a save. The remaining
 * helpers format subjects, codes and the texts of message boxes.
 */
#include "invoicing/tax_item_rules.h"

#include "shell/input_rules.h"

#include <QRegularExpression>

namespace invoicing {

QString subjectText(const QString& code, const QString& name)
{
    // An empty code gives empty text, never the name alone.
    return code.isEmpty() ? QString() : code + QLatin1Char(' ') + name;
}

QString withoutLineBreaks(const QString& name)
{
    QString out = name;
    // Only CR LF pairs are removed; a lone CR or LF stays.
    return out.remove(QStringLiteral("\r\n"));
}

QString firstWord(const QString& text)
{
    // With no blank the whole text comes back; a text that starts with a blank gives empty text.
    return text.section(QLatin1Char(' '), 0, 0);
}

QString exportedOfficeName(const QString& boxText)
{
    const qsizetype blank = boxText.indexOf(QLatin1Char(' '));
    // For example, "001 东区" gives "东区".
    return blank < 0 ? boxText : boxText.mid(blank + 1);
}

QString itemKey(const QString& code)
{
    QString key = code;
    // Only trailing blanks are cut; leading ones stay part of the key. After case folding, "a01 "
    // and "A01" give the same key.
    while (key.endsWith(QLatin1Char(' ')))
        key.chop(1);
    return key.toCaseFolded();
}

TaxItemLine itemLine(const TaxChargeItem& item)
{
    TaxItemLine line;
    line.item = item;
    line.setting.chargeCode = item.code;
    line.setting.subject = item.subject;
    line.subjectName = withoutLineBreaks(item.subjectName);
    line.setting.taxSubject = item.taxSubject;
    line.taxSubjectName = item.taxSubjectName;
    return line;
}

TaxItemLine storedLine(const TaxChargeItem& item, const StoredTaxItem& stored)
{
    TaxItemLine line = itemLine(item);
    const TaxItemSetting& s = stored.setting;
    line.setting.id = s.id;
    line.setting.office = s.office;
    line.setting.skdh = s.skdh;
    line.setting.skxm = s.skxm;
    // The rate becomes its text, as the grid cells hold it, so a row can be compared cell by cell.
    line.setting.rate = s.rate.isNull() ? QVariant() : QVariant(s.rate.toString());
    // A Null stored 对应科目 leaves the charge item's own subject shown, while 应税科目 is always taken
    // from the stored row.
    if (!s.subject.isEmpty()) {
        line.setting.subject = s.subject;
        line.subjectName = withoutLineBreaks(stored.subjectName);
    }
    line.setting.taxSubject = s.taxSubject;
    line.taxSubjectName = s.taxSubject.isEmpty() ? QString() : stored.taxSubjectName;
    return line;
}

QHash<QString, int> latestByItem(const QList<StoredTaxItem>& stored)
{
    QHash<QString, int> out;
    out.reserve(stored.size());
    // A later index overwrites an earlier one under the same key, so with ofOffice's ID order the
    // last-added row wins.
    for (int i = 0; i < stored.size(); ++i)
        out.insert(itemKey(stored.at(i).setting.chargeCode), i);
    return out;
}

CellsFilled cellsFilled(const TaxItemSetting& cells)
{
    // A cell counts as filled when its text is not empty: SKDH "01", an empty SKXM and rate "6"
    // make 2, which is Some.
    const int filled = int(!cells.skdh.isEmpty()) + int(!cells.skxm.isEmpty())
                     + int(!cells.rate.toString().isEmpty());
    return filled == 0 ? CellsFilled::None : filled == 3 ? CellsFilled::All : CellsFilled::Some;
}

bool isRateText(const QString& text)
{
    // Matches "6", "6.5" and "13.00"; refuses ".5", "6.", "-1" and "".
    static const QRegularExpression rate(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return rate.match(text).hasMatch();
}

std::optional<double> storedRate(const QString& text)
{
    if (!isRateText(text))
        return std::nullopt;
    // Text that passes is converted by the number rules of the 税率 column.
    return shell::numberForColumn(text, TaxItemRecords::table(), QStringLiteral("税率"));
}

QList<TaxItemSetting> appliedSettings(const QList<TaxItemLine>& lines)
{
    QList<TaxItemSetting> out;
    for (const TaxItemLine& line : lines) {
        // A row with no stored row (ID 0) is skipped, so an apply copies only items the source
        // office has saved.
        if (line.setting.id == 0)
            continue;
        TaxItemSetting s = line.setting;
        // The ID is cleared because the copies become new rows; the code comes from the charge
        // item itself.
        s.id = 0;
        s.chargeCode = line.item.code;
        const std::optional<double> rate = storedRate(s.rate.toString());
        // An empty rate is stored as Null, as is any text storedRate refuses.
        s.rate = rate ? QVariant(*rate) : QVariant();
        out.append(s);
    }
    return out;
}

std::optional<QString> applyRefusal(const QList<TaxItemLine>& lines)
{
    for (const TaxItemLine& line : lines) {
        const QString rate = line.setting.rate.toString();
        // Only rows with a stored row are checked, the same rows appliedSettings copies; an empty
        // rate passes.
        if (line.setting.id != 0 && !rate.isEmpty() && !storedRate(rate))
            return badRateMessage(line.item);
    }
    return std::nullopt;
}

bool unsaved(const TaxItemLine& now, const std::optional<TaxItemLine>& asRead)
{
    // The row as read holds the stored row itself; its cells showed it as
    // storedLine does.
    const TaxItemLine shown = asRead
        ? storedLine(now.item, StoredTaxItem{asRead->setting, asRead->subjectName, asRead->taxSubjectName})
        : itemLine(now.item);
    // For example, a row with no stored row whose SKDH was typed differs from itemLine's empty
    // cells, so it counts as unsaved.
    return !(now == shown);
}

QString unsavedMessage(const TaxChargeItem& item)
{
    return QStringLiteral("收费项目【") + itemText(item)
         + QStringLiteral("】的税控盘设置已修改但尚未保存，应用只复制已保存的设置，请先保存后再应用！");
}

QString notAppliedMessage(const QList<NotApplied>& offices)
{
    QString text = QStringLiteral("以下管理处的税控项目设置没有应用：");
    for (const NotApplied& o : offices)
        text += QLatin1Char('\n') + o.office + QStringLiteral("：") + o.why;
    return text;
}

QString itemText(const TaxChargeItem& item)
{
    return item.code + QLatin1Char(' ') + item.name;
}

QString incompleteMessage(const TaxChargeItem& item)
{
    return QStringLiteral("收费项目【") + itemText(item) + QStringLiteral("】的税控盘设置数据不完整，请核对！");
}

QString badRateMessage(const TaxChargeItem& item)
{
    return QStringLiteral("收费项目【") + itemText(item) + QStringLiteral("】的税率不是有效的数字，请核对！");
}

QString savedMessage(const QString& officeName)
{
    return QStringLiteral("管理处【") + officeName + QStringLiteral("】的税控项目设置保存成功！");
}

QString notSavedMessage(const QString& officeName)
{
    return QStringLiteral("管理处【") + officeName + QStringLiteral("】的税控项目设置保存失败！");
}

} // namespace invoicing
