#include "platform/record_grid.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <utility>

namespace platform {

int RecordGridBase::currentRow() const
{
    const int r = m_grid->row();
    return isDataRow(r) ? r : -1;
}

void RecordGridBase::selectRow(int row, int col)
{
    if (!isDataRow(row)) {
        m_grid->clearSelection();
        return;
    }
    m_grid->setCurrent(row, col >= 0 ? col : std::min(m_grid->fixedCols(), m_grid->cols() - 1));
    m_grid->selectRow(row);
}

void RecordGridBase::widenToText(int firstCol, int lastCol, int marginTwips) const
{
    // Shaping a text is what costs: each text is first bounded by the sum of
    // its characters' advances (kerning and ligatures only narrow a text),
    // and only texts whose bound could widen the column are measured,
    // longest first, until none left could.
    const QFontMetrics metrics = m_grid->fontMetrics();
    QHash<QChar, int> advances;
    const auto bound = [&](const QString& text) {
        int pixels = 0;
        for (const QChar ch : text) {
            auto it = advances.find(ch);
            if (it == advances.end())
                it = advances.insert(ch, metrics.horizontalAdvance(ch));
            pixels += std::max(*it, 0);
        }
        return pixels * FlexGrid::kTwipsPerPixel;
    };
    QList<std::pair<int, QString>> texts;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        int widest = m_grid->colWidthTwips(c);
        const int before = widest;
        texts.clear();
        for (int r = firstRow(); r < m_grid->rows(); ++r) {
            QString text = m_grid->textMatrix(r, c);
            const int most = bound(text) + marginTwips;
            if (most > widest)
                texts.append({most, std::move(text)});
        }
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [most, text] : std::as_const(texts)) {
            if (most <= widest)
                break;
            widest = std::max(widest, m_grid->textWidthTwips(text) + marginTwips);
        }
        if (widest > before)
            m_grid->setColWidthTwips(c, widest);
    }
}

void RecordGridBase::widenRowToText(int row, int firstCol, int lastCol, int marginTwips) const
{
    if (!isDataRow(row))
        return;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        const int need = m_grid->textWidthTwips(m_grid->textMatrix(row, c)) + marginTwips;
        if (need > m_grid->colWidthTwips(c))
            m_grid->setColWidthTwips(c, need);
    }
}

} // namespace platform
