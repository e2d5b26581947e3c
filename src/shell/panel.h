#pragma once
// Windows made of panels. A panel is a widget with its own Designer form
// and behaviour class, placed in its host window's form (in a tab page or a
// frame) as a promoted widget; its controls keep their design names. The
// host owns a PanelContext for each record shown (the window's record, or
// one a panel shows to the next: a type's kinds, a kind's templates) and
// joins each panel to the one it follows: the panel follows the record shown
// (shownChanged) and reads again when asked (reload). Each panel has its own
// load, which the host's load runs, and its own reload.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

namespace shell {

// The signals of a context; the record shown is PanelContext<T>'s.
class PanelContextBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Asks every panel that follows the context to read its records again.
    void requestReload() { emit reloadRequested(); }
    // A new record is being entered in the editor that shows the context's
    // records (its Add mode): panels that belong to a stored record wait.
    bool entering() const { return m_entering; }
    void setEntering(bool entering)
    {
        if (std::exchange(m_entering, entering) != entering)
            emit enteringChanged(entering);
    }

signals:
    // Another record is shown, the same one shown again, or none.
    void shownChanged();
    void reloadRequested();
    void enteringChanged(bool entering);

private:
    bool m_entering = false;
};

template <class T>
class PanelContext : public PanelContextBase {
public:
    using PanelContextBase::PanelContextBase;

    // The record shown as read, or none.
    const std::optional<T>& shown() const { return m_shown; }
    // Shows a record (or none); every panel that follows it follows.
    void show(std::optional<T> record)
    {
        m_shown = std::move(record);
        emit shownChanged();
    }
    // The record shown as it now stands after a write of the host's own
    // (still the same record): nothing is read again.
    void amend(T record)
    {
        if (m_shown)
            m_shown = std::move(record);
    }

private:
    std::optional<T> m_shown;
};

// A panel. Its constructor takes only a parent (it is a promoted widget) and
// sets up its form; the host then joins it and runs its load.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

    // Joins the panel to its host window (which a panel's 退出 closes) and
    // to the context whose record it follows, if any.
    void join(QWidget* host, PanelContextBase* follows = nullptr);
    QWidget* host() const { return m_host; }

    // The panel's first fill; the host's load runs it.
    virtual void load() {}
    // Reads what the panel shows again (the context's reload); by default
    // the load.
    virtual void reload() { load(); }

protected:
    // The record the panel follows was shown, shown again, or none is.
    virtual void shownChanged() {}

private:
    QPointer<QWidget> m_host;
};

} // namespace shell
