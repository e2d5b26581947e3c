#include "platform/record_grid.h"

#include <QHash>

#include <algorithm>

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
    for (int c = firstCol; c <= lastCol; ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        int widest = m_grid->colWidthTwips(c);
        const int before = widest;
        // Columns repeat their texts (a type, a date); each is measured once.
        QHash<QString, int> measured;
        for (int r = firstRow(); r < m_grid->rows(); ++r) {
            const QString text = m_grid->textMatrix(r, c);
            auto it = measured.constFind(text);
            if (it == measured.cend())
                it = measured.insert(text, m_grid->textWidthTwips(text));
            widest = std::max(widest, *it + marginTwips);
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
