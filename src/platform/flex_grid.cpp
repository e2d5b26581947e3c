#include "platform/flex_grid.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>

namespace platform {

namespace {

Qt::Alignment toQt(int align)
{
    switch (align) {
    case AlignLeftTop: return Qt::AlignLeft | Qt::AlignTop;
    case AlignLeftCenter: return Qt::AlignLeft | Qt::AlignVCenter;
    case AlignLeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case AlignCenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case AlignCenterCenter: return Qt::AlignCenter;
    case AlignCenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case AlignRightTop: return Qt::AlignRight | Qt::AlignTop;
    case AlignRightCenter: return Qt::AlignRight | Qt::AlignVCenter;
    case AlignRightBottom: return Qt::AlignRight | Qt::AlignBottom;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

const QColor kFixedBack(0xE4, 0xE4, 0xE4);

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setRowCount(2);
    setColumnCount(2);
    restyleAll();
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        hideFloated();
        emit dataCellClicked(r, c);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit dataCellDoubleClicked(r, c); });
}

void FlexGrid::setRows(int n)
{
    const int old = rowCount();
    setRowCount(qMax(n, 0));
    for (int r = old; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            styleFixedCell(r, c);
}

void FlexGrid::setCols(int n)
{
    const int old = columnCount();
    setColumnCount(qMax(n, 0));
    while (m_fixedAlign.size() < columnCount())
        m_fixedAlign << AlignLeftCenter;
    while (m_colAlign.size() < columnCount())
        m_colAlign << AlignLeftCenter;
    for (int c = old; c < columnCount(); ++c)
        for (int r = 0; r < rowCount(); ++r)
            styleFixedCell(r, c);
}

void FlexGrid::setFixedRows(int n)
{
    m_fixedRows = qMax(n, 0);
    restyleAll();
}

void FlexGrid::setFixedCols(int n)
{
    m_fixedCols = qMax(n, 0);
    restyleAll();
}

QTableWidgetItem* FlexGrid::ensureItem(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
        styleFixedCell(row, col);
    }
    return it;
}

void FlexGrid::styleFixedCell(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    if (!it) {
        if (!fixed)
            return;
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    if (fixed) {
        it->setBackground(kFixedBack);
        it->setFlags(Qt::ItemIsEnabled);
    }
    const int align = row < m_fixedRows ? m_fixedAlign.value(col, AlignLeftCenter)
                                        : m_colAlign.value(col, AlignLeftCenter);
    it->setTextAlignment(toQt(align));
}

void FlexGrid::restyleAll()
{
    while (m_fixedAlign.size() < columnCount())
        m_fixedAlign << AlignLeftCenter;
    while (m_colAlign.size() < columnCount())
        m_colAlign << AlignLeftCenter;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (it && !(r < m_fixedRows || c < m_fixedCols)) {
                it->setBackground(QBrush());
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            styleFixedCell(r, c);
        }
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    ensureItem(row, col)->setText(text);
}

void FlexGrid::setFormatString(const QString& format)
{
    const QStringList parts = format.split(QLatin1Char('|'));
    setCols(int(parts.size()));
    if (rowCount() < qMax(m_fixedRows, 1))
        setRows(qMax(m_fixedRows, 1));
    for (int c = 0; c < parts.size(); ++c) {
        QString text = parts.at(c);
        int align = AlignLeftCenter;
        if (text.startsWith(QLatin1Char('<'))) {
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('^'))) {
            align = AlignCenterCenter;
            text.remove(0, 1);
        } else if (text.startsWith(QLatin1Char('>'))) {
            align = AlignRightCenter;
            text.remove(0, 1);
        }
        m_colAlign[c] = align;
        m_fixedAlign[c] = AlignCenterCenter;
        setTextMatrix(0, c, text);
        const int px = fontMetrics().horizontalAdvance(text) + 24;
        setColumnWidth(c, qMax(px, 40));
    }
    restyleAll();
}

QVariant FlexGrid::rowData(int row) const
{
    const QTableWidgetItem* it = item(row, 0);
    return it ? it->data(Qt::UserRole) : QVariant();
}

void FlexGrid::setRowData(int row, const QVariant& data)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    ensureItem(row, 0)->setData(Qt::UserRole, data);
}

int FlexGrid::colWidthTwips(int col) const
{
    return isColumnHidden(col) ? 0 : columnWidth(col) * kTwipsPerPixel;
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, (twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

int FlexGrid::fixedAlignment(int col) const
{
    return m_fixedAlign.value(col, AlignLeftCenter);
}

void FlexGrid::setFixedAlignment(int col, int align)
{
    if (col < 0 || col >= m_fixedAlign.size())
        return;
    m_fixedAlign[col] = align;
    for (int r = 0; r < qMin(m_fixedRows, rowCount()); ++r)
        styleFixedCell(r, col);
}

int FlexGrid::colAlignment(int col) const
{
    return m_colAlign.value(col, AlignLeftCenter);
}

void FlexGrid::setColAlignment(int col, int align)
{
    if (col < 0 || col >= m_colAlign.size())
        return;
    m_colAlign[col] = align;
    for (int r = m_fixedRows; r < rowCount(); ++r)
        if (item(r, col))
            styleFixedCell(r, col);
}

void FlexGrid::setCellBackground(int row, int col, const QColor& color)
{
    ensureItem(row, col)->setBackground(color);
}

void FlexGrid::setCellForeground(int row, int col, const QColor& color)
{
    ensureItem(row, col)->setForeground(color);
}

QColor FlexGrid::cellBackground(int row, int col) const
{
    const QTableWidgetItem* it = item(row, col);
    return it ? it->background().color() : QColor();
}

void FlexGrid::setCellBold(int row, int col, bool bold)
{
    QTableWidgetItem* it = ensureItem(row, col);
    QFont f = it->font();
    f.setBold(bold);
    it->setFont(f);
}

void FlexGrid::clearData(int dataRows)
{
    hideFloated();
    setRowCount(m_fixedRows);
    setRows(m_fixedRows + qMax(dataRows, 0));
}

int FlexGrid::addRow()
{
    setRows(rowCount() + 1);
    return rowCount() - 1;
}

void FlexGrid::removeRowAt(int row)
{
    if (row >= m_fixedRows && row < rowCount())
        removeRow(row);
}

void FlexGrid::setCurrent(int row, int col)
{
    setCurrentCell(row, col);
}

QRect FlexGrid::cellRect(int row, int col) const
{
    return QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col),
                 rowHeight(row));
}

void FlexGrid::floatEditor(QWidget* editor, int row, int col, int minHeight, int minWidth)
{
    if (!editor)
        return;
    scrollToItem(ensureItem(row, col));
    if (editor->parentWidget() != viewport())
        editor->setParent(viewport());
    QRect r = cellRect(row, col);
    if (r.height() < minHeight)
        r.setHeight(minHeight);
    if (r.width() < minWidth)
        r.setWidth(minWidth);
    editor->setGeometry(r);
    editor->show();
    editor->raise();
    editor->setFocus();
    if (!m_floated.contains(editor)) {
        m_floated << editor;
        editor->installEventFilter(this);
    }
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A floated editor that is hidden while it has the focus would pass the
    // focus on as a Tab key, which moves the grid's current cell; the grid
    // takes the focus back instead, and the current cell stays.
    if (event->type() == QEvent::Hide) {
        auto* editor = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        if (editor && focus && (focus == editor || editor->isAncestorOf(focus)))
            setFocus(Qt::OtherFocusReason);
    }
    return QTableWidget::eventFilter(watched, event);
}

void FlexGrid::hideFloated()
{
    for (const QPointer<QWidget>& w : std::as_const(m_floated))
        if (w)
            w->hide();
}

int FlexGrid::textWidthTwips(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text) * kTwipsPerPixel;
}

} // namespace platform
