#pragma once
// Records in a list box: a QListView showing one text per record of a record
// list (platform/record_list.h), in the list's order, following its notices.
// The entry chosen is asked for as a record, never read back from its text.
// An entry taken out of the list while selected leaves no entry selected (the
// view would otherwise select its neighbour, a choice the user never made).

#include "platform/record_list.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QListView>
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
        m_model = std::make_unique<RecordListModel<T>>(
            &list, std::vector<typename RecordListModel<T>::Column>{
                       {QString(), [this](const T& r) { return QVariant(m_text(r)); }}});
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
    // Selects the record with this key; false (none selected) when none has it.
    bool selectKey(const QVariant& key)
    {
        const int index = m_list.indexOf(key);
        select(index);
        return index >= 0;
    }

private:
    QListView* m_view;
    RecordList<T>& m_list;
    Text m_text;
    std::unique_ptr<QObject> m_link = std::make_unique<QObject>(); // receives the list's notices
    std::unique_ptr<RecordListModel<T>> m_model;
};

} // namespace platform
