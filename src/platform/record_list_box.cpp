/*
 * Connects a QListView to a record list through a private one-column model whose entry text comes
 * from a std::function of the row or from a plain function pointer called through a type-erased
 * trampoline. The constructor listens to the list's removal and reset notices through a helper
 * QObject. When the selected row goes, the selection is cleared. Ticks of removed records, and all
 * ticks on reset, are dropped. Ticks are kept as the string form of record keys, so a tick stays
 * with its record when rows move. Selection and ticking are read and written through the view's
 * selection model and the model's dataChanged signal.
 */
#include "platform/record_list_box.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>

namespace platform {

// The entries' texts, and their ticks where the box shows check boxes.
class RecordListBoxBase::Model : public RecordListModelBase {
public:
    // Holds a reference back to the box, which owns the model through m_model, so the model never
    // lives longer than the box.
    explicit Model(RecordListBoxBase& box) : RecordListModelBase(&box.m_listBase, {QString()}), m_box(box) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = RecordListModelBase::flags(index);
        // Check boxes are offered only while the box is tickable; otherwise the base flags pass
        // through unchanged.
        return m_box.m_tickable ? f | Qt::ItemIsUserCheckable : f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::CheckStateRole)
            return RecordListModelBase::data(index, role);
        if (!m_box.m_tickable || !index.isValid())
            return {};
        // The tick is looked up by the row's record key, not stored per row.
        return m_box.isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::CheckStateRole || !m_box.m_tickable || !index.isValid())
            return false;
        // Any value other than Qt::Checked, Qt::PartiallyChecked included, clears the tick.
        // setTicked announces the change itself.
        m_box.setTicked(index.row(), value.toInt() == Qt::Checked);
        return true;
    }

protected:
    QVariant value(int row, int) const override
    {
        // Only the AnyFunction constructor sets m_plainTextAt, and it passes an empty
        // std::function, so exactly one of the two text sources is usable.
        return m_box.m_plainTextAt ? m_box.m_plainTextAt(m_box.m_plainText, m_box.m_listBase, row)
                                   : m_box.m_entryText(row);
    }

private:
    RecordListBoxBase& m_box;
};

RecordListBoxBase::RecordListBoxBase(QListView* view, RecordListBase& list, AnyFunction text, TextAt textAt)
    : RecordListBoxBase(view, list, std::function<QString(int)>())
{
    m_plainText = text;
    m_plainTextAt = textAt;
}

RecordListBoxBase::RecordListBoxBase(QListView* view, RecordListBase& list, std::function<QString(int)> text)
    : m_view(view), m_listBase(list), m_entryText(std::move(text)), m_link(std::make_unique<QObject>())
{
    // Before the model's own handler: the view moves its current entry
    // when the model says the row goes.
    QObject::connect(&list, &RecordListBase::aboutToRemove, m_link.get(), [this](int index) {
        if (selectedIndex() == index)
            m_view->selectionModel()->clear();
    });
    // A reset may change every record, so no tick is kept.
    QObject::connect(&list, &RecordListBase::aboutToReset, m_link.get(), [this] { m_ticked.clear(); });
    QObject::connect(&list, &RecordListBase::aboutToRemove, m_link.get(), [this](int index) {
        // The row is checked before keyAt is called; a notice for a row outside the list leaves
        // the ticks as they are.
        if (index >= 0 && index < m_listBase.count())
            m_ticked.remove(m_listBase.keyAt(index).toString());
    });
    // The model is made after the connections above, so Qt runs the box's handlers before those
    // the model connects for itself.
    m_model = std::make_unique<Model>(*this);
    view->setModel(m_model.get());
    // With single selection, the first selected index read by selectedIndex is the only one.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformItemSizes(true);
}

RecordListBoxBase::~RecordListBoxBase() = default;

int RecordListBoxBase::selectedIndex() const
{
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void RecordListBoxBase::select(int index)
{
    // This also covers the -1 that selectKey passes when no record has the key.
    if (index < 0 || index >= m_listBase.count()) {
        m_view->selectionModel()->clear();
        return;
    }
    const QModelIndex at = m_model->index(index, 0);
    m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    m_view->scrollTo(at);
}

bool RecordListBoxBase::selectKey(const QVariant& key)
{
    const int index = m_listBase.indexOf(key);
    select(index);
    return index >= 0;
}

void RecordListBoxBase::setTickable(bool tickable)
{
    m_tickable = tickable;
    // Ticks are dropped on every call, even when tickable keeps its value.
    m_ticked.clear();
    // The entries' flags and ticks change, not their order: a layout change
    // unannounced would leave the view's persistent indexes unmapped.
    if (const int rows = m_model->rowCount({}); rows > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(rows - 1, 0));
}

bool RecordListBoxBase::isTicked(int index) const
{
    return index >= 0 && index < m_listBase.count() && m_ticked.contains(m_listBase.keyAt(index).toString());
}

void RecordListBoxBase::setTicked(int index, bool ticked)
{
    if (!m_tickable || index < 0 || index >= m_listBase.count())
        return;
    const QString key = m_listBase.keyAt(index).toString();
    if (ticked)
        m_ticked.insert(key);
    else
        m_ticked.remove(key);
    const QModelIndex at = m_model->index(index, 0);
    // Only the check-state role is announced, so the view repaints the tick without refetching the
    // text.
    emit m_model->dataChanged(at, at, {Qt::CheckStateRole});
}

} // namespace platform
