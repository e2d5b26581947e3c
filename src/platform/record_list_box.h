#pragma once
// Records in a list box: a QListView showing one text per record of a record
// list (platform/record_list.h), in the list's order, following its notices.
// The entry chosen is asked for as a record, never read back from its text.
// An entry taken out of the list while selected leaves no entry selected (the
// view would otherwise select its neighbour, a choice the user never made).
// A box may show a check box in front of each entry (setTickable): a tick
// belongs to its record (by key) and goes when the list is read again.

#include "platform/record_list.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

namespace platform {

template <class T>
class RecordListBox {
public:
    using Text = std::function<QString(const T&)>;

    RecordListBox(QListView* view, RecordList<T>& list, Text text)
        : m_view(view), m_list(list), m_text(std::move(text))
    {
        // Before the model's own handler: the view moves its current entry
        // when the model says the row goes.
        QObject::connect(&list, &RecordListBase::aboutToRemove, m_link.get(), [this](int index) {
            if (selectedIndex() == index)
                m_view->selectionModel()->clear();
        });
        QObject::connect(&list, &RecordListBase::aboutToReset, m_link.get(), [this] { m_ticked.clear(); });
        QObject::connect(&list, &RecordListBase::aboutToRemove, m_link.get(), [this](int index) {
            if (const T* r = m_list.at(index))
                m_ticked.remove(m_list.keyOf(*r).toString());
        });
        m_model = std::make_unique<Model>(*this);
        view->setModel(m_model.get());
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setUniformItemSizes(true);
    }
    RecordListBox(const RecordListBox&) = delete;
    RecordListBox& operator=(const RecordListBox&) = delete;

    QListView* view() const { return m_view; }
    RecordList<T>& list() const { return m_list; }
    QString text(const T& record) const { return m_text(record); }

    // The position of the entry selected, or -1.
    int selectedIndex() const
    {
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    const T* selected() const { return m_list.at(selectedIndex()); }

    // Selects the entry at `index` (made current and scrolled to); any other
    // index leaves none selected.
    void select(int index)
    {
        if (index < 0 || index >= m_list.count()) {
            m_view->selectionModel()->clear();
            return;
        }
        const QModelIndex at = m_model->index(index, 0);
        m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        m_view->scrollTo(at);
    }
    // A check box in front of each entry, which the user's click or the space
    // key ticks and clears.
    void setTickable(bool tickable)
    {
        m_tickable = tickable;
        m_ticked.clear();
        emit m_model->layoutChanged();
    }
    bool isTicked(int index) const
    {
        const T* r = m_list.at(index);
        return r && m_ticked.contains(m_list.keyOf(*r).toString());
    }
    void setTicked(int index, bool ticked)
    {
        const T* r = m_list.at(index);
        if (!m_tickable || !r)
            return;
        const QString key = m_list.keyOf(*r).toString();
        if (ticked)
            m_ticked.insert(key);
        else
            m_ticked.remove(key);
        const QModelIndex at = m_model->index(index, 0);
        emit m_model->dataChanged(at, at, {Qt::CheckStateRole});
    }
    // The records ticked, in the list's order.
    QList<T> ticked() const
    {
        QList<T> out;
        for (int i = 0; i < m_list.count(); ++i)
            if (isTicked(i))
                out.append(*m_list.at(i));
        return out;
    }

    // Selects the record with this key; false (none selected) when none has it.
    bool selectKey(const QVariant& key)
    {
        const int index = m_list.indexOf(key);
        select(index);
        return index >= 0;
    }

private:
    // The entries' texts, and their ticks where the box shows check boxes.
    class Model : public RecordListModel<T> {
    public:
        explicit Model(RecordListBox& box)
            : RecordListModel<T>(&box.m_list, std::vector<typename RecordListModel<T>::Column>{
                                                  {QString(), [&box](const T& r) { return QVariant(box.m_text(r)); }}}),
              m_box(box)
        {
        }
        Qt::ItemFlags flags(const QModelIndex& index) const override
        {
            Qt::ItemFlags f = RecordListModel<T>::flags(index);
            return m_box.m_tickable ? f | Qt::ItemIsUserCheckable : f;
        }
        QVariant data(const QModelIndex& index, int role) const override
        {
            if (role != Qt::CheckStateRole)
                return RecordListModel<T>::data(index, role);
            if (!m_box.m_tickable || !index.isValid())
                return {};
            return m_box.isTicked(index.row()) ? Qt::Checked : Qt::Unchecked;
        }
        bool setData(const QModelIndex& index, const QVariant& value, int role) override
        {
            if (role != Qt::CheckStateRole || !m_box.m_tickable || !index.isValid())
                return false;
            m_box.setTicked(index.row(), value.toInt() == Qt::Checked);
            return true;
        }

    private:
        RecordListBox& m_box;
    };

    QListView* m_view;
    RecordList<T>& m_list;
    Text m_text;
    std::unique_ptr<QObject> m_link = std::make_unique<QObject>(); // receives the list's notices
    std::unique_ptr<Model> m_model;
    bool m_tickable = false;
    QSet<QString> m_ticked; // the keys of the records ticked
};

} // namespace platform
