#include "platform/record_grid.h"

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
    // The margin is the text's own, beyond what the view takes around it.
    marginTwips += m_grid->cellPaddingTwips();
    // A bold cell is measured in the bold font; each text is made once.
    const FlexGrid::Batch batch(m_grid);
    QStringList texts;
    QStringList boldTexts;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        m_grid->columnTexts(c, texts, boldTexts);
        const int before = m_grid->colWidthTwips(c);
        int widest = m_grid->widestTextTwips(texts, before - marginTwips) + marginTwips;
        if (!boldTexts.isEmpty())
            widest = m_grid->widestTextTwips(boldTexts, widest - marginTwips, true) + marginTwips;
        if (widest > before)
            m_grid->setColWidthTwips(c, widest);
    }
}

void RecordGridBase::widenRowToText(int row, int firstCol, int lastCol, int marginTwips) const
{
    if (!isDataRow(row))
        return;
    marginTwips += m_grid->cellPaddingTwips();
    for (int c = firstCol; c <= lastCol; ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        const int need = m_grid->textWidthTwips(m_grid->textMatrix(row, c), m_grid->cellBold(row, c)) + marginTwips;
        if (need > m_grid->colWidthTwips(c))
            m_grid->setColWidthTwips(c, need);
    }
}

} // namespace platform
