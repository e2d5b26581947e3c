#include "shell/clicks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace shell {

namespace {

// Notes at a press whether the entry under the mouse was selected already:
// such a click changes no selection, so only the click itself reports it.
class ClickOnSelectedEntry : public QObject {
public:
    ClickOnSelectedEntry(QAbstractItemView* list, Handler onClick) : QObject(list), m_list(list), m_onClick(onClick)
    {
        list->viewport()->installEventFilter(this);
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
            if (selected.isEmpty()) {
                m_reported = QPersistentModelIndex();
                return;
            }
            // The entry chosen only moved (an entry above it taken out): no choice.
            if (QPersistentModelIndex(selected.first()) == m_reported)
                return;
            report(selected.first());
        });
        connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            const bool wasSelected = index.isValid() && QPersistentModelIndex(index) == m_pressedOnSelected;
            m_pressedOnSelected = QPersistentModelIndex();
            if (wasSelected && m_list->selectionModel()->isSelected(index))
                report(index);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QModelIndex index = m_list->indexAt(press->position().toPoint());
            m_pressedOnSelected = index.isValid() && m_list->selectionModel()->isSelected(index)
                                      ? QPersistentModelIndex(index)
                                      : QPersistentModelIndex();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report(const QModelIndex& index)
    {
        m_reported = QPersistentModelIndex(index);
        m_onClick();
    }

    QAbstractItemView* m_list;
    Handler m_onClick;
    // The entry last reported, followed as entries move.
    QPersistentModelIndex m_reported;
    // Only compared: the entry may be gone by the release.
    QPersistentModelIndex m_pressedOnSelected;
};

} // namespace

void connectItemClick(QAbstractItemView* list, Handler onClick)
{
    new ClickOnSelectedEntry(list, onClick);
}

void onClick(QAbstractButton* button, QObject* context, Handler handler)
{
    QObject::connect(button, &QAbstractButton::clicked, context, [handler] { handler(); });
}

} // namespace shell
