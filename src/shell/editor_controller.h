#pragma once
// One editor beside a grid (or list or tree): the record it shows as read,
// its mode, the checks a save runs in order, and the guarded insert, update
// and delete. A save writes the record the editor shows and a delete deletes
// it, whatever the user did with the grid's current row in between; a
// keyboard move of the grid's current row changes nothing the editor writes.

#include "platform/record_grid.h"
#include "platform/ui.h"
#include "shell/error_guard.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace shell {

// Browse: the editor shows a stored record (or none) and a save updates it.
// Add: the editor holds a new record and a save inserts it.
enum class EditMode { Browse, Add };

// A window's message boxes, declared once: the title and icon its own
// messages carry, and the error box of its guard.
struct WindowBoxes {
    QString title;                                   // empty: program title
    platform::Icon icon = platform::Icon::Information;
    ErrorBox error;
    // The title of the box that says another user came first; empty: `title`.
    QString conflictTitle;

    platform::Answer message(const QString& text, platform::Buttons buttons) const
    {
        return platform::ui().message(text, buttons, icon, title);
    }
    // An OK box.
    void say(const QString& text) const { message(text, platform::Buttons::Ok); }
    // A Yes/No question; true on Yes.
    bool ask(const QString& text) const
    {
        return platform::ui().message(text, platform::Buttons::YesNo, questionIcon, title)
            == platform::Answer::Yes;
    }
    // An OK box, then the focus to the box at fault; false, for `return`.
    bool refuse(const QString& text, QWidget* focus) const
    {
        say(text);
        if (focus)
            focus->setFocus();
        return false;
    }
    platform::Icon questionIcon = platform::Icon::Question;
};

// One step of a save's checks: when `passes` fails, `message` shows and the
// focus goes to `focus`.
struct EditCheck {
    std::function<bool()> passes;
    QString message;
    QWidget* focus = nullptr;
};

// The part of an editor that does not depend on the record type.
class EditorBase {
public:
    explicit EditorBase(WindowBoxes boxes) : m_boxes(std::move(boxes)) {}
    virtual ~EditorBase() = default;
    EditorBase(const EditorBase&) = delete;
    EditorBase& operator=(const EditorBase&) = delete;

    const WindowBoxes& boxes() const { return m_boxes; }
    EditMode mode() const { return m_mode; }
    bool adding() const { return m_mode == EditMode::Add; }

    // The button whose caption says which way it switches (新增 / 取消新增).
    void setModeButton(QAbstractButton* button, QString browseCaption = QStringLiteral("新增"),
                       QString addCaption = QStringLiteral("取消新增"))
    {
        m_modeButton = button;
        m_browseCaption = std::move(browseCaption);
        m_addCaption = std::move(addCaption);
        showMode();
    }
    // Enabled states and captions that follow the mode (and whether a record
    // is shown); runs after every mode or record change.
    std::function<void(EditMode mode, bool recordShown)> modeChanged;

    void setChecks(QList<EditCheck> checks) { m_checks = std::move(checks); }
    void addCheck(EditCheck check) { m_checks.append(std::move(check)); }
    // Runs the checks in order; the first that fails shows its message and
    // takes the focus.
    bool validate() const
    {
        for (const EditCheck& c : m_checks) {
            if (!c.passes())
                return m_boxes.refuse(c.message, c.focus);
        }
        return true;
    }

    virtual bool hasShown() const = 0;

protected:
    void setModeValue(EditMode mode)
    {
        m_mode = mode;
        showMode();
    }
    void showMode()
    {
        if (m_modeButton)
            m_modeButton->setText(m_mode == EditMode::Add ? m_addCaption : m_browseCaption);
        if (modeChanged)
            modeChanged(m_mode, hasShown());
    }

    WindowBoxes m_boxes;
    EditMode m_mode = EditMode::Browse;
    QPointer<QAbstractButton> m_modeButton;
    QString m_browseCaption;
    QString m_addCaption;
    QList<EditCheck> m_checks;
};

// The editor of records T; a save writes an Edit (what the boxes hold, read
// after the checks passed). With a record grid bound, a write refills the
// grid's row (or the whole grid, with `reload`) and selects the record again.
template <class T, class Edit = T>
class EditorController : public EditorBase {
public:
    explicit EditorController(WindowBoxes boxes) : EditorBase(std::move(boxes)) {}

    // ---- What the window provides.
    // Shows a record in the boxes.
    std::function<void(const T&)> show;
    // Empties the boxes for a new record.
    std::function<void()> clear;
    // The boxes as a save writes them; nullopt when the window refused them
    // itself (it showed its box already).
    std::function<std::optional<Edit>()> read;
    // The guarded writes, in the records layer: insert returns the record
    // stored, update the record as it now stands.
    std::function<T(const Edit&)> insert;
    std::function<T(const Edit&, const T& asRead)> update;
    std::function<void(const T& asRead)> remove;
    // The delete question for the record shown (it names it).
    std::function<QString(const T&)> deleteQuestion;
    // The window's own duplicate message (see Conflicts::duplicate).
    std::function<void(const QString& column)> duplicate;
    // Re-reads the list shown after a write; without it the bound grid's row
    // is rewritten.
    std::function<void()> reload;
    // Re-reads the list shown after another user came first (default: reload).
    std::function<void()> reread;
    // Runs after a write succeeded, with the record now shown (nullopt after a delete).
    std::function<void(const std::optional<T>&)> written;
    // What follows when a delete leaves the grid empty (default: Add mode).
    std::function<void()> emptied;

    void bindGrid(platform::RecordGrid<T>* grid) { m_grid = grid; }
    platform::RecordGrid<T>* grid() const { return m_grid; }

    // ---- The record shown.
    const std::optional<T>& shown() const { return m_shown; }
    bool hasShown() const override { return m_shown.has_value(); }
    QVariant shownKey() const { return m_shown && m_grid ? m_grid->keyOf(*m_shown) : QVariant(); }

    // Shows a record as read and goes to Browse.
    void showRecord(const T& record)
    {
        m_shown = record;
        m_mode = EditMode::Browse;
        if (show)
            show(record);
        showMode();
    }
    // Shows a record as read and keeps the mode: a window whose selection
    // shows a record in Add mode too (a save there still inserts).
    void showKeepingMode(const T& record)
    {
        m_shown = record;
        if (show)
            show(record);
        showMode();
    }
    // Shows the record of a grid row (a click); false for no data row.
    bool showRow(int row)
    {
        const T* r = m_grid ? m_grid->record(row) : nullptr;
        if (!r)
            return false;
        showRecord(*r);
        m_grid->selectRow(row, m_grid->grid()->col());
        return true;
    }
    // Forgets the record shown; the boxes keep what they hold.
    void forget()
    {
        m_shown.reset();
        showMode();
    }

    // 新增: a new record in emptied boxes. Browse again (取消新增) shows
    // nothing until a record is chosen.
    void startAdd(bool clearBoxes = true)
    {
        m_shown.reset();
        setModeValue(EditMode::Add);
        if (clearBoxes && clear)
            clear();
    }
    void cancelAdd() { setModeValue(EditMode::Browse); }
    void toggleAdd()
    {
        if (adding())
            cancelAdd();
        else
            startAdd();
    }

    // 保存 / 确定: the checks, then an insert in Add mode or an update of the
    // record shown; nothing is written in Browse with no record shown.
    bool save()
    {
        if (!validate())
            return false;
        if (!adding() && !m_shown)
            return false;
        std::optional<Edit> edit = read ? read() : std::nullopt;
        if (!edit)
            return false;
        const bool inserting = adding();
        const std::optional<T> asRead = m_shown;
        bool ok = false;
        guarded([&] {
            T saved = inserting ? insert(*edit) : update(*edit, *asRead);
            m_shown = saved;
            m_mode = EditMode::Browse;
            refill(inserting ? nullptr : &*asRead);
            ok = true;
        }, m_boxes.error, conflicts());
        if (ok) {
            showMode();
            if (written)
                written(m_shown);
        }
        return ok;
    }

    // 删除: asks (naming the record shown), then deletes that record.
    bool removeShown()
    {
        if (adding() || !m_shown)
            return false;
        const T record = *m_shown;
        if (deleteQuestion && !m_boxes.ask(deleteQuestion(record)))
            return false;
        bool ok = false;
        guarded([&] {
            remove(record);
            ok = true;
            afterRemove(record);
        }, m_boxes.error, conflicts());
        if (ok && written)
            written(m_shown);
        return ok;
    }

    // The stale-record and duplicate handling of a write.
    Conflicts conflicts()
    {
        Conflicts c;
        c.reload = [this] { reloadAfterConflict(); };
        c.duplicate = duplicate;
        c.title = m_boxes.conflictTitle.isEmpty() ? m_boxes.title : m_boxes.conflictTitle;
        return c;
    }

    // After another user changed the record shown: the list is read again
    // and the record shown again as it now stands, or none when it is gone.
    void reloadAfterConflict()
    {
        const QVariant key = shownKey();
        if (reread)
            reread();
        else if (reload)
            reload();
        if (!m_grid || adding())
            return;
        const T* now = m_grid->find(key);
        if (now) {
            showRow(m_grid->rowOf(key));
        } else {
            m_shown.reset();
            showMode();
        }
    }

protected:
    void refill(const T* asRead)
    {
        if (!m_grid) {
            if (reload)
                reload();
            return;
        }
        const QVariant key = m_grid->keyOf(*m_shown);
        if (reload) {
            reload();
        } else if (asRead && m_grid->rowOf(m_grid->keyOf(*asRead)) >= 0) {
            m_grid->replaceAt(m_grid->rowOf(m_grid->keyOf(*asRead)), *m_shown);
        } else {
            m_grid->append(*m_shown);
        }
        const int row = m_grid->rowOf(key);
        if (row >= 0)
            m_grid->selectRow(row, m_grid->grid()->col());
    }

    void afterRemove(const T& record)
    {
        m_shown.reset();
        if (!m_grid) {
            if (reload)
                reload();
            showMode();
            return;
        }
        const int row = m_grid->rowOf(m_grid->keyOf(record));
        if (reload)
            reload();
        else
            m_grid->removeAt(row);
        if (m_grid->isEmpty()) {
            if (emptied)
                emptied();
            else
                startAdd(false);
            return;
        }
        const int next = std::min(std::max(row, m_grid->firstRow()), m_grid->grid()->rows() - 1);
        showRow(next);
    }

    std::optional<T> m_shown;
    platform::RecordGrid<T>* m_grid = nullptr;
};

} // namespace shell
