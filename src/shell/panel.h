#pragma once
// Windows made of panels. A panel is a widget with its own Designer form
// and behaviour class, placed in its host window's form (in a tab page or a
// frame) as a promoted widget; its controls keep their design names. The
// host owns a PanelContext for each record shown (the window's record, or
// one a panel shows to the next: a type's kinds, a kind's templates) and
// joins each panel to the one it follows: the panel follows the record shown
// (shownChanged), and the record as it now stands after a write (shownAmended),
// and reads again when asked (readAgain). Each panel has its own load, which the
// host's load runs, and its own readAgain. A panel keeps no copy of the record
// it follows: it reads the context's.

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
    void requestReadAgain() { emit readAgainRequested(); }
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
    // The record shown, as it now stands after a write (still the same record).
    void shownAmended();
    void readAgainRequested();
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
    // The record shown as it now stands after a write (still the same
    // record): every panel that follows it sees it, nothing is read again.
    void amend(T record)
    {
        if (!m_shown)
            return;
        m_shown = std::move(record);
        emit shownAmended();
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
    // Reads what the panel shows again (the context's readAgain); by default
    // the load.
    virtual void readAgain() { load(); }

protected:
    // The record the panel follows was shown, shown again, or none is.
    virtual void shownChanged() {}
    // The record the panel follows, as it now stands after a write.
    virtual void shownAmended() {}

private:
    QPointer<QWidget> m_host;
};

// A panel that follows the record of one context: it reads the record only
// from there (`followed()`), shows it when it is shown (`recordShown`), shows
// none (`noneShown`) and shows what a write changed (`recordAmended`).
template <class T>
class FollowingPanel : public Panel {
public:
    using Panel::Panel;

    void join(QWidget* host, PanelContext<T>& context)
    {
        m_context = &context;
        Panel::join(host, &context);
        connect(&context, &PanelContextBase::enteringChanged, this, [this](bool on) { enteringChanged(on); });
    }
    // The record the panel follows, or none.
    const std::optional<T>& followed() const
    {
        static const std::optional<T> none;
        return m_context ? m_context->shown() : none;
    }
    PanelContext<T>* context() const { return m_context; }

protected:
    // Another record is shown (or the same one again).
    virtual void recordShown(const T& record) = 0;
    // None is shown: the panel shows none and writes nothing.
    virtual void noneShown() {}
    // The record shown as it now stands (by default as shown again).
    virtual void recordAmended(const T& record) { recordShown(record); }
    // The editor that shows the context's records began or ended a new one.
    virtual void enteringChanged(bool entering) { Q_UNUSED(entering); }

private:
    void shownChanged() final
    {
        if (followed())
            recordShown(*followed());
        else
            noneShown();
    }
    void shownAmended() final
    {
        if (followed())
            recordAmended(*followed());
    }

    PanelContext<T>* m_context = nullptr;
};

} // namespace shell
