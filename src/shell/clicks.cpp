/*
 * Connects list and button clicks to Handler callables, each call running while a
 * platform::BoxOwner built from the clicked control is alive. Two helper QObjects are parented to
 * the list, so they and their connections end with it. One reports a choice either from a
 * selection change or from a click on an entry that was already selected when pressed. The other
 * makes a popup list take the keyboard when shown, pick on Enter or a click, hide on Escape, and
 * hand the focus back when hidden. The free functions only create these helpers or connect
 * lambdas, so the caller keeps no pointer.
 */
#include "shell/clicks.h"
#include "shell/drop_down_list.h"

#include "platform/box_owner.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>

namespace shell {

namespace {

// Notes at a press whether the entry under the mouse was selected already:
// such a click changes no selection, so only the click itself reports it.
class ClickOnSelectedEntry : public QObject {
public:
    // The QObject parent is the list, so the helper is deleted with it.
    ClickOnSelectedEntry(QAbstractItemView* list, Handler onClick) : QObject(list), m_list(list), m_onClick(onClick)
    {
        // Mouse presses reach the viewport, not the view itself, so the filter is installed there.
        list->viewport()->installEventFilter(this);
        // This connects to the selection model the list has now, which is why the model must
        // already be set.
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
            if (selected.isEmpty()) {
                // An empty selection forgets the last report, so selecting that entry again later
                // reports again.
                m_reported = QPersistentModelIndex();
                return;
            }
            // The entry chosen only moved (an entry above it taken out): no choice.
            if (QPersistentModelIndex(selected.first()) == m_reported)
                return;
            // For example, pressing entry 3 while entry 2 is selected changes the selection and
            // reports here. The press saw 3 unselected, so the later clicked signal reports
            // nothing: one report per click.
            report(selected.first());
        });
        connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            // The click counts only if the press landed on this same entry while it was already
            // selected.
            const bool wasSelected = index.isValid() && QPersistentModelIndex(index) == m_pressedOnSelected;
            // This is reset on each click, so a stale press cannot match a later click.
            m_pressedOnSelected = QPersistentModelIndex();
            // The entry must still be selected at release, so a click that deselects it reports
            // nothing.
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
            // The filter runs before the view handles the press, so this sees the selection as it
            // was before the press changed it.
            m_pressedOnSelected = index.isValid() && m_list->selectionModel()->isSelected(index)
                                      ? QPersistentModelIndex(index)
                                      : QPersistentModelIndex();
        }
        // The press is never consumed; the view still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    void report(const QModelIndex& index)
    {
        // This is set before the handler runs, so a later selection change that leaves this entry
        // first reports nothing.
        m_reported = QPersistentModelIndex(index);
        const platform::BoxOwner owner(m_list);
        m_onClick();
    }

    QAbstractItemView* m_list;
    Handler m_onClick;
    // The entry last reported, followed as entries move.
    QPersistentModelIndex m_reported;
    // Only compared: the entry may be gone by the release.
    QPersistentModelIndex m_pressedOnSelected;
};

class DropDownPick : public QObject {
public:
    // Here the filter goes on the list itself, because it watches the list's show, hide and key
    // events. Clicks arrive through the clicked signal.
    DropDownPick(QAbstractItemView* list, Handler onPick) : QObject(list), m_list(list), m_onPick(onPick)
    {
        list->installEventFilter(this);
        connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                pick();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of any other object pass through unchanged.
        if (watched != m_list)
            return false;
        switch (event->type()) {
        case QEvent::ShowToParent: // dropped down (not its window shown)
            if (!m_list->isVisible())
                break;
            // The widget that had the focus is kept in a QPointer, so it reads null if that widget
            // is deleted while the list is open.
            m_focusBefore = QApplication::focusWidget();
            m_list->setFocus(Qt::PopupFocusReason);
            break;
        case QEvent::Hide:
            // The focus goes back only if the list still holds it and the earlier widget still
            // exists and is visible.
            if (m_list->hasFocus() && m_focusBefore && m_focusBefore->isVisible())
                m_focusBefore->setFocus(Qt::PopupFocusReason);
            // This is cleared on every hide, so the next showing records the focus afresh.
            m_focusBefore = nullptr;
            break;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Enter with no current entry picks nothing, but the key is still consumed.
                if (m_list->currentIndex().isValid())
                    pick();
                return true;
            case Qt::Key_Escape:
                // Hiding raises the Hide event above, which hands the focus back.
                m_list->hide();
                return true;
            default:
                break;
            }
            break;
        default:
            break;
        }
        // Other keys, such as the arrows, go on to the view.
        return false;
    }

private:
    void pick() const
    {
        const platform::BoxOwner owner(m_list);
        m_onPick();
    }

    QAbstractItemView* m_list;
    Handler m_onPick;
    // Where the focus goes back to when the list closes.
    QPointer<QWidget> m_focusBefore;
};

} // namespace

void connectDropDownPick(QAbstractItemView* list, Handler onPick)
{
    // The list becomes the helper's parent, so nothing here keeps or deletes the pointer.
    new DropDownPick(list, onPick);
}

void connectItemClick(QAbstractItemView* list, Handler onClick)
{
    new ClickOnSelectedEntry(list, onClick);
}

void connectItemDoubleClick(QAbstractItemView* list, Handler onDoubleClick)
{
    // The list is the context, so the connection ends when the list is destroyed.
    QObject::connect(list, &QAbstractItemView::doubleClicked, list, [list, onDoubleClick](const QModelIndex& index) {
        const platform::BoxOwner owner(list);
        if (index.isValid())
            onDoubleClick();
    });
}

void onClick(QAbstractButton* button, QObject* context, Handler handler)
{
    // The context object, not the button, decides how long this connection lives.
    QObject::connect(button, &QAbstractButton::clicked, context, [button, handler] {
        const platform::BoxOwner owner(button);
        handler();
    });
}

} // namespace shell
