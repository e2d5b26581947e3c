#pragma once
// A window's clicks: what a button or a list runs when the user clicks it,
// connected out of line.

#include <new>
#include <type_traits>

class QAbstractButton;
class QAbstractItemView;
class QObject;

namespace shell {

// What a click runs: a small callable (a lambda that keeps `this`, perhaps
// with an index or a member function beside it) held by value and called
// through one function, so a window pays neither Qt's slot object nor a
// std::function per handler.
class Handler {
public:
    template <class F, class = std::enable_if_t<std::is_invocable_v<const F&> && sizeof(F) <= 3 * sizeof(void*)
                                                && alignof(F) <= alignof(void*) && std::is_trivially_copyable_v<F>>>
    Handler(F f) : m_call(&call<F>)
    {
        ::new (static_cast<void*>(m_callable)) F(f);
    }

    void operator()() const { m_call(m_callable); }

private:
    template <class F>
    static void call(const void* f)
    {
        (*static_cast<const F*>(f))();
    }

    void (*m_call)(const void*);
    alignas(void*) unsigned char m_callable[3 * sizeof(void*)];
};

// Runs handler on each click of the button, for as long as context lives.
// The boxes the handlers here show belong to the clicked control's window
// (platform::BoxOwner).
void onClick(QAbstractButton* button, QObject* context, Handler handler);

// Runs onClick for a list's click as the user sees it: a click on an entry,
// also on the one already selected (which changes no selection), and a change
// of the selection made otherwise (keys, code) to a selected entry. Any item
// view (a QListWidget, a QListView over a record list) whose model is set.
void connectItemClick(QAbstractItemView* list, Handler onClick);

} // namespace shell
