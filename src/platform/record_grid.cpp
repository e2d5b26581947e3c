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
    const int first = std::min(m_grid->fixedCols(), m_grid->cols() - 1);
    // A fixed cell takes no highlight: where the current cell alone shows
    // it, the row is made current at its first data cell instead.
    if (col < 0 || (col < first && m_grid->selectionBehavior() == QAbstractItemView::SelectItems))
        col = first;
    m_grid->setCurrent(row, col);
    m_grid->selectRow(row);
}

void RecordGridBase::widenToText(int firstCol, int lastCol, int marginTwips) const
{
    // The margin is the text's own, beyond what the view takes around it.
    marginTwips += m_grid->cellPaddingTwips();
    const FlexGrid::Batch batch(m_grid);
    std::vector<int> cols;
    std::vector<FlexGrid::Widest> widest;
    for (int c = firstCol; c <= lastCol; ++c) {
        if (m_grid->isColumnHidden(c))
            continue;
        cols.push_back(c);
        widest.emplace_back(*m_grid, m_grid->colWidthTwips(c) - marginTwips);
    }
    if (cols.empty())
        return;
    // A bold cell is measured in the bold font; each text is made once.
    measureCells(cols, widest);
    for (size_t k = 0; k < cols.size(); ++k) {
        const int need = widest[k].twips() + marginTwips;
        if (need > m_grid->colWidthTwips(cols[k]))
            m_grid->setColWidthTwips(cols[k], need);
    }
}

void RecordGridBase::measureCells(const std::vector<int>& cols, std::vector<FlexGrid::Widest>& widest) const
{
    for (int row = firstRow(); row < m_grid->rows(); ++row) {
        for (size_t k = 0; k < cols.size(); ++k)
            widest[k].add(m_grid->textMatrix(row, cols[k]), m_grid->cellBold(row, cols[k]));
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
        // A text its characters' advances show to fit is not shaped: a row
        // written at every step of a drag is measured in a few additions.
        FlexGrid::Widest widest(*m_grid, m_grid->colWidthTwips(c) - marginTwips);
        widest.add(m_grid->textMatrix(row, c), m_grid->cellBold(row, c));
        const int need = widest.twips() + marginTwips;
        if (need > m_grid->colWidthTwips(c))
            m_grid->setColWidthTwips(c, need);
    }
}

void RecordGridBase::widenAsListed(int firstCol, int lastCol, int marginTwips)
{
    m_widenings.push_back({firstCol, lastCol, marginTwips});
}

void RecordGridBase::widenListed() const
{
    for (const Widening& w : m_widenings)
        widenToText(w.firstCol, w.lastCol, w.marginTwips);
}

void RecordGridBase::widenListedRow(int row) const
{
    for (const Widening& w : m_widenings)
        widenRowToText(row, w.firstCol, w.lastCol, w.marginTwips);
}

} // namespace platform
