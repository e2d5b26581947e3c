#pragma once
// One editor beside a grid (or list or tree): the record it shows as read,
// its mode, the checks a save runs in order, and the guarded insert, update
// and delete. A save writes the record the editor shows and a delete deletes
// it, whatever the user did with the grid's current row in between; a
// keyboard move of the grid's current row changes nothing the editor writes.
// The editor is the one holder of the record shown: panels that follow it
// read it from the context it publishes to.

#include "db/function_ref.h"
#include "platform/record_grid.h"
#include "platform/record_list.h"
#include "platform/ui.h"
#include "shell/box_bindings.h"
#include "shell/error_guard.h"
#include "shell/panel.h"
#include "shell/window_boxes.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace shell {

// The callables an editor's hooks hold, dropped together with the editor
// (compiled once, so no hook adds a destructor to the editor or its window).
class HookOwner {
public:
    HookOwner() = default;
    HookOwner(const HookOwner&) = delete;
    HookOwner& operator=(const HookOwner&) = delete;
    ~HookOwner();

    // Holds object (dropped with drop) in place of before (dropped now).
    void replace(void* before, void* object, void (*drop)(void*));

private:
    struct Held {
        void* object;
        void (*drop)(void*);
    };
    std::vector<Held> m_held;
};

// A hook the window gives its editor: an owned callable, assigned as a
// std::function is (`m_editor.written = [this](...) {...}`), tested with
// `if (hook)` and called as one. It costs a window one drop and one call
// thunk per callable, none of the copy, type query and class per signature
// a std::function adds to every window that sets one.
class HookBase {
public:
    explicit HookBase(HookOwner* owner) : m_owner(owner) {}
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    explicit operator bool() const { return m_object != nullptr; }

protected:
    // Takes object (dropped with drop), dropping the callable held before.
    void hold(void* object, void (*drop)(void*));

    HookOwner* m_owner;
    void* m_object = nullptr;
};

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> : public HookBase {
public:
    using HookBase::HookBase;

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Hook>
                                                && !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    Hook& operator=(F&& f)
    {
        using Fn = std::decay_t<F>;
        hold(new Fn(std::forward<F>(f)), [](void* object) { delete static_cast<Fn*>(object); });
        m_call = [](void* object, Args... args) -> R {
            return R((*static_cast<Fn*>(object))(std::forward<Args>(args)...));
        };
        return *this;
    }
    Hook& operator=(std::nullptr_t)
    {
        hold(nullptr, nullptr);
        return *this;
    }

    R operator()(Args... args) const { return m_call(m_object, std::forward<Args>(args)...); }

private:
    R (*m_call)(void*, Args...) = nullptr;
};

// Browse: the editor shows a stored record (or none) and a save updates it.
// Add: the editor holds a new record and a save inserts it.
enum class EditMode { Browse, Add };

// The fuller state of an editor whose list follows a choice made above it
// (a type) and whose sub-records open only for a record chosen from the
// list. It follows from the mode, whether anything is listed, whether a
// record is shown and how it came to be shown:
//   NoType    nothing chosen above the list yet (setListed(false));
//   Browsing  a list, no record in the editor;
//   New       Add mode;
//   Editing   Browse, a record chosen from the list (or shown again);
//   SavedNew  Browse, the record the editor has just inserted, not chosen since.
enum class EditorState { NoType, Browsing, New, Editing, SavedNew };

// The part of an editor that does not depend on the record type, compiled
// once (editor_controller.cpp): the mode, the checks, the boxes bound, and
// the order of a save and of a delete. EditorController<T, Edit> only gives
// it the steps that know the record type.
class EditorBase {
protected:
    // First, so it is there for the hooks and drops their callables last.
    HookOwner m_hookOwner;

public:
    explicit EditorBase(WindowBoxes boxes, BoxBindingsBase* bindings = nullptr);
    virtual ~EditorBase();
    EditorBase(const EditorBase&) = delete;
    EditorBase& operator=(const EditorBase&) = delete;

    const WindowBoxes& boxes() const { return m_boxes; }
    EditMode mode() const { return m_mode; }
    bool adding() const { return m_mode == EditMode::Add; }

    // The button whose caption says which way it switches (新增 / 取消新增).
    void setModeButton(QAbstractButton* button, QString browseCaption = QStringLiteral("新增"),
                       QString addCaption = QStringLiteral("取消新增"));
    // Enabled states and captions that follow the mode (and whether a record
    // is shown); runs after every mode or record change.
    Hook<void(EditMode mode, bool recordShown)> modeChanged{&m_hookOwner};

    // Checks across boxes (or of what no box holds), run after the checks
    // declared on the boxes (BoxBase::required...).
    void setChecks(QList<EditCheck> checks);
    void addCheck(EditCheck check);
    void addChecks(const QList<EditCheck>& checks);
    // The checks of a save: first those declared on the boxes, in binding
    // order, then the EditChecks in order; the first that fails shows its
    // message and takes the focus.
    bool validate() const;
    // The question a save asks once the checks passed and the boxes were
    // read, before anything is written ("您确定要保存修改的管理项目吗？");
    // No writes nothing. An empty text asks nothing.
    Hook<QString()> saveQuestion{&m_hookOwner};

    // The boxes bound (nullptr: the window shows and reads them itself).
    BoxBindingsBase* bindings() const { return m_bindings; }
    // Whether the user changed a bound box since the record was shown or the
    // boxes cleared.
    bool changedSinceShown() const;

    // The stale-record and duplicate handling of a write.
    // The window's own duplicate message (see Conflicts::duplicate).
    Hook<void(const QString& column)> duplicate{&m_hookOwner};
    // Re-reads the list shown after a write; without it the bound grid's row
    // is rewritten.
    Hook<void()> readAgain{&m_hookOwner};
    // Re-reads the list shown after another user came first (default: readAgain).
    Hook<void()> readAgainOnConflict{&m_hookOwner};
    // What follows when a delete leaves the grid empty (default: Add mode).
    Hook<void()> emptied{&m_hookOwner};
    // What follows when a delete leaves rows in the grid (default: the row
    // now in the deleted one's place is shown).
    Hook<void()> remaining{&m_hookOwner};
    // The row shown after a delete took `removedRow` out of the grid
    // (default: the row that took its place, else the last).
    Hook<int(int removedRow)> rowAfterRemove{&m_hookOwner};
    Conflicts conflicts();
    // After another user changed the record shown: the list is read again
    // and the record shown again as it now stands, or none when it is gone
    // (unless the re-read showed another record itself).
    void readAgainAfterConflict();
    // Shows the record of a grid row (a click); false for no data row.
    bool showRow(int row);

    virtual bool hasShown() const = 0;

    // Whether the list the editor works on is there (a type chosen above
    // it); a window that lists nothing before a choice starts with false.
    bool listed() const { return m_listed; }
    void setListed(bool listed);
    // The record shown is the one the editor has just inserted; it counts
    // as chosen once it is shown again (a click, showRecord).
    bool shownJustInserted() const { return m_shownInserted && hasShown(); }
    EditorState state() const;

    // 保存 / 确定: the checks, the boxes read, the save question, then an
    // insert in Add mode or an update of the record shown; nothing is
    // written in Browse with no record shown.
    bool save();

protected:
    // ---- The steps that know the record type.
    // Reads the record a save writes and holds it; false when the window
    // refused it itself. May throw InputRefused.
    virtual bool readEdit() = 0;
    virtual void dropEdit() = 0;
    // Writes the record read (inside the guard; throws on failure) and takes
    // the record stored as the record shown.
    virtual void writeEdit(bool inserting) = 0;
    // After a write succeeded: the context and the window's `written`.
    virtual void saved(bool inserting) = 0;

    // ---- The list and the grid, through the few steps that know the
    // record type: what follows a write, a delete and a conflict is
    // compiled once.
    // The key of the record shown (null for none, or with no list).
    virtual QVariant keyShown() const = 0;
    // Shows the list's record at a (valid) index, as read.
    virtual void showListed(int index) = 0;
    // The record shown takes the place of the list's record at index (none
    // for no valid index), or joins the list at its end.
    virtual void replaceListedAt(int index) = 0;
    virtual void appendShown() = 0;
    // Takes the list's record at index out (none for no valid index).
    virtual void removeListedAt(int index) = 0;
    // Forgets the record shown and kept, and publishes none.
    virtual void dropShown() = 0;
    // A new record, the boxes left as they stand (after a delete emptied the grid).
    virtual void addKeepingBoxes() = 0;
    // The data row of the record with this key in the grid, or -1.
    int rowOf(const QVariant& key) const;
    // A record written: the list follows (or is read again) and the grid's
    // row of the record shown is selected. `asReadKey`: the key the record
    // updated had when read (null for an insert).
    void showWritten(const QVariant& asReadKey, bool updated);
    // After a delete of the record with this key: the list follows (or is
    // read again), then the next record is shown. True when the window's
    // own `removed` follows instead (the mode shown already).
    bool afterRemove(const QVariant& key, bool windowFollows);

    void setModeValue(EditMode mode);
    void showMode();
    // What an extended editor shows of the mode and the record shown, after
    // the window's own modeChanged.
    virtual void modeShown() {}
    // Asks the delete question (none when empty), then runs the delete inside
    // the guard; false when the user said No.
    bool guardedRemove(const QString& question, db::FunctionRef<void()> remove);
    // Clears the bound boxes.
    void clearBound();
    // Reads the bound boxes into the record an Edit points to (InputRefused
    // leaves it partly read).
    void readBound(void* edit) const;
    // What the bound boxes hold counts as shown (after the window's own show or clear).
    void markBoundShown();

    WindowBoxes m_boxes;
    BoxBindingsBase* m_bindings = nullptr;
    EditMode m_mode = EditMode::Browse;
    QPointer<QAbstractButton> m_modeButton;
    QString m_browseCaption;
    QString m_addCaption;
    QList<EditCheck> m_checks;
    platform::RecordListBase* m_listBase = nullptr;
    platform::RecordGridBase* m_gridBase = nullptr;
    bool m_listed = true;
    bool m_shownInserted = false;
};

// How the record shown reaches a context the editor publishes to.
enum class Published {
    Chosen,   // a record shown from the list (a click, shown again)
    Inserted, // the record a save has just inserted
    Amended,  // the record shown as it now stands after a write
};

// Where an editor goes back to, and what it keeps while a new record is
// typed: one record of the editor's state.
template <class T>
struct GoBack {
    // The record last shown or written, kept while a new one is typed (what a
    // command on "the record before 新增" acts on); none after forget.
    std::optional<T> kept;
    // The record shown when 新增 began.
    std::optional<T> shownBeforeAdd;
    // The record 取消新增 shows again, by key: the one last shown or
    // inserted, or the one the window names (a fill's current row).
    QVariant returnKey;
};

// The editor of records T; a save writes an Edit (what the boxes hold, read
// after the checks passed). With a record grid bound, a write changes the
// record in the grid's list (or reads the list again, with `readAgain`) and
// selects the record again.
//
// Given the window's BoxBindings<Edit>, the editor shows a record in them,
// clears them for a new one and reads them for a save: the Edit is built from
// the record shown (`editOf`; Browse) or a new one (`newEdit`; Add), and the
// boxes are read into it, so members no box holds keep their values. The
// window's own `show`, `clear` and `readOwn` run after the bindings', for
// what is its own (a label, a member no box holds). Without bindings the
// window's `show`, `clear` and `read` do it all.
template <class T, class Edit = T>
class EditorController : public EditorBase {
public:
    explicit EditorController(WindowBoxes boxes) : EditorBase(std::move(boxes)) {}
    EditorController(WindowBoxes boxes, BoxBindings<Edit>& bindings)
        : EditorBase(std::move(boxes), &bindings), m_boxBindings(&bindings)
    {
    }
    // Out of line: the window's destructor calls it instead of taking in
    // the records it holds.
    [[gnu::noinline]] ~EditorController() override {}

    // ---- What the window provides.
    // Shows a record in the boxes (after the bindings show it).
    Hook<void(const T&)> show{&m_hookOwner};
    // Empties the boxes for a new record (after the bindings clear).
    Hook<void()> clear{&m_hookOwner};
    // Without bindings: the boxes as a save writes them; nullopt when the
    // window refused them itself (it showed its box already).
    Hook<std::optional<Edit>()> read{&m_hookOwner};
    // With bindings: what the window adds to the Edit the boxes were read
    // into; false when it refused it itself (it showed its box already).
    Hook<bool(Edit&)> readOwn{&m_hookOwner};
    // With bindings: the Edit of the record shown (default: the record
    // itself, or its Edit part) and of a new record (default: Edit{}).
    Hook<Edit(const T&)> editOf{&m_hookOwner};
    Hook<Edit()> newEdit{&m_hookOwner};
    // The guarded writes, in the records layer: insert returns the record
    // stored, update the record as it now stands.
    Hook<T(const Edit&)> insert{&m_hookOwner};
    Hook<T(const Edit&, const T& asRead)> update{&m_hookOwner};
    Hook<void(const T& asRead)> remove{&m_hookOwner};
    // The three at once where they are the records' functions as they stand
    // (`setWrites(&BillTypeRecords::insert, &BillTypeRecords::update,
    // &BillTypeRecords::remove)`); one alone takes the function the same way.
    // (`{}` for one the window leaves unset).
    template <class Inserts = std::nullptr_t, class Updates = std::nullptr_t, class Removes = std::nullptr_t>
    void setWrites(Inserts inserts, Updates updates, Removes removes)
    {
        insert = std::move(inserts);
        update = std::move(updates);
        remove = std::move(removes);
    }
    // A delete the records may refuse (the record is still in use): false
    // when nothing was deleted, after the window said why. Used instead of
    // `remove` when set.
    Hook<bool(const T& asRead)> tryRemove{&m_hookOwner};
    // The delete question for the record shown (it names it).
    Hook<QString(const T&)> deleteQuestion{&m_hookOwner};
    // Runs after a write succeeded, with the record now shown (nullopt after a delete).
    Hook<void(const std::optional<T>&)> written{&m_hookOwner};
    // What follows a delete, once its row is taken out (or the list read
    // again), in place of showing the record that took its row (and of
    // `emptied`); no record is shown when it runs.
    Hook<void(const T& removed)> removed{&m_hookOwner};

    // The grid the editor works beside; its list is the editor's list.
    void bindGrid(platform::RecordGrid<T>* grid)
    {
        m_grid = grid;
        m_gridBase = grid;
        m_list = grid ? &grid->list() : nullptr;
        m_listBase = m_list;
    }
    platform::RecordGrid<T>* grid() const { return m_grid; }
    // A list with no grid of the editor's own (other views show it).
    void bindList(platform::RecordList<T>* list)
    {
        m_list = list;
        m_listBase = list;
    }
    platform::RecordList<T>* list() const { return m_list; }

    // The context the record shown is published to: `as` turns the record
    // into the context's (default: the record itself, or its base); nullopt
    // shows none. A choice and an insert show it, a write to the record
    // shown amends it, none shows none. A write of a following panel's own
    // that amends the context becomes the record shown (and listed) here:
    // `takeBack` turns it into the editor's record (default: the record
    // shown with the context's part replaced), so the editor's next write
    // is guarded by it.
    template <class U>
    void publishTo(PanelContext<U>& context, std::function<std::optional<U>(const T&, Published)> as = {},
                   std::function<T(const U&, const T& before)> takeBack = {})
    {
        if (!as) {
            if constexpr (std::is_convertible_v<const T&, U>)
                as = [](const T& r, Published) { return std::optional<U>(U(r)); };
        }
        if (!takeBack) {
            if constexpr (std::is_base_of_v<U, T>)
                takeBack = [](const U& now, const T& before) {
                    T r = before;
                    static_cast<U&>(r) = now;
                    return r;
                };
        }
        m_publish = [this, &context, as = std::move(as)](const T* record, Published how) {
            std::optional<U> now = record && as ? as(*record, how) : std::nullopt;
            const bool publishing = std::exchange(m_publishing, true);
            if (now && how == Published::Amended && context.shown())
                context.amend(std::move(*now));
            else
                context.show(std::move(now));
            m_publishing = publishing;
        };
        m_link = std::make_unique<QObject>();
        if (takeBack) {
            QObject::connect(&context, &PanelContextBase::shownAmended, m_link.get(),
                             [this, &context, takeBack = std::move(takeBack)] {
                                 if (m_publishing || !m_shown || !context.shown())
                                     return;
                                 const T now = takeBack(*context.shown(), *m_shown);
                                 if (keyOf(now) != shownKey())
                                     return;
                                 put(m_shown, &now);
                                 put(m_back.kept, &now);
                                 replaceListed(keyOf(now), now);
                             });
        }
    }

    // ---- The record shown.
    const std::optional<T>& shown() const { return m_shown; }
    bool hasShown() const override { return m_shown.has_value(); }
    QVariant shownKey() const { return m_shown && m_list ? m_list->keyOf(*m_shown) : QVariant(); }
    // Where the editor goes back to (GoBack).
    const GoBack<T>& goBack() const { return m_back; }
    const std::optional<T>& kept() const { return m_back.kept; }
    QVariant returnKey() const { return m_back.returnKey; }
    void setReturnKey(const QVariant& key) { m_back.returnKey = key; }
    // The record shown when 新增 began (a cancel may show it again).
    const std::optional<T>& shownBeforeAdd() const { return m_back.shownBeforeAdd; }

    // Shows a record as read and goes to Browse.
    void showRecord(const T& record)
    {
        m_mode = EditMode::Browse;
        display(record, Published::Chosen);
    }
    // Shows a record as read and keeps the mode: a window whose selection
    // shows a record in Add mode too (a save there still inserts).
    void showKeepingMode(const T& record) { display(record, Published::Chosen, false); }
    // Takes `record` as the record shown, as read, without showing it in the
    // boxes (they keep what they hold) and without a change of mode: the
    // record shown as it now stands after a write of the window's own outside
    // a save (a flag stored at once, a conversion), or back from 新增 to the
    // record shown before it. The list's record of its key (else of the key
    // shown before: a write that changed the key) becomes it; the context is
    // amended, or shown the record when it is another.
    void setShown(const T& record)
    {
        const QVariant before = shownKey();
        const QVariant key = keyOf(record);
        const bool same = m_shown && before == key;
        put(m_shown, &record);
        put(m_back.kept, &record);
        if (m_list) {
            const int i = m_list->indexOf(key);
            replaceListed(i >= 0 || before.isNull() ? key : before, record);
        }
        publish(&record, same ? Published::Amended : Published::Chosen);
        showMode();
    }
    // The record kept but not shown (the one shown before 新增), as it now
    // stands after a write of the window's own; the list shows it.
    void keep(const T& record)
    {
        put(m_back.kept, &record);
        replaceListed(keyOf(record), record);
    }
    // Forgets the record shown (and kept); the boxes keep what they hold.
    void forget()
    {
        dropShown();
        showMode();
    }

    // 新增: a new record in emptied boxes. Browse again (取消新增) shows
    // nothing until a record is chosen.
    void startAdd(bool clearBoxes = true)
    {
        if (!adding())
            put(m_back.shownBeforeAdd, m_shown ? &*m_shown : nullptr);
        put(m_shown, nullptr);
        m_shownInserted = false;
        if (!adding())
            publish(nullptr, Published::Chosen);
        setModeValue(EditMode::Add);
        if (clearBoxes) {
            clearBound();
            if (clear) {
                clear();
                markBoundShown();
            }
        }
    }
    void cancelAdd() { setModeValue(EditMode::Browse); }
    // 取消新增 back to the record shown when 新增 began, shown in the boxes
    // again (as it was read); false, in Browse with nothing shown, when
    // there was none.
    bool cancelAddShowingBefore()
    {
        const std::optional<T> before = std::exchange(m_back.shownBeforeAdd, std::nullopt);
        if (!before) {
            cancelAdd();
            return false;
        }
        showRecord(*before);
        return true;
    }
    void toggleAdd()
    {
        if (adding())
            cancelAdd();
        else
            startAdd();
    }

    // 删除: asks (naming the record shown), then deletes that record.
    bool removeShown()
    {
        if (adding() || !m_shown)
            return false;
        return removeRecord(*m_shown);
    }
    // The delete of removeShown for a record the window chose otherwise (a
    // step list that, while a new step is typed, deletes the step selected
    // in the grid). A copy: the record shown is forgotten on the way.
    bool removeRecord(const T record)
    {
        bool ok = false;
        guardedRemove(deleteQuestion ? deleteQuestion(record) : QString(), [&] {
            if (tryRemove) {
                if (!tryRemove(record))
                    return;
            } else {
                remove(record);
            }
            ok = true;
            if (afterRemove(keyOf(record), bool(removed)))
                removed(record);
        });
        if (ok && written)
            written(m_shown);
        return ok;
    }

    // The Edit the boxes hold, read as a save reads it (without the checks
    // and the question), for a write of the window's own; nullopt when a box
    // or the window refused it (its message shown).
    std::optional<Edit> readEdited()
    {
        std::optional<Edit> edit;
        try {
            if (readEdit())
                edit = std::move(m_edit);
        } catch (const InputRefused& refused) {
            m_boxes.refuse(refused.message(), refused.focus());
        }
        m_edit.reset();
        return edit;
    }

protected:
    bool readEdit() override
    {
        if (!m_boxBindings) {
            m_edit = read ? read() : std::nullopt;
            return m_edit.has_value();
        }
        // Read straight into the Edit held: a refusal drops it whole.
        m_edit = m_shown && !adding() ? editOfShown() : (newEdit ? newEdit() : Edit{});
        readBound(&*m_edit);
        return !readOwn || readOwn(*m_edit);
    }
    void dropEdit() override { m_edit.reset(); }
    void writeEdit(bool inserting) override
    {
        const QVariant asReadKey = inserting ? QVariant() : keyOf(*m_shown);
        {
            const T saved = inserting ? insert(*m_edit) : update(*m_edit, *m_shown);
            put(m_shown, &saved);
        }
        put(m_back.kept, &*m_shown);
        if (inserting) {
            m_shownInserted = true;
            m_back.returnKey = keyOf(*m_shown);
        }
        m_mode = EditMode::Browse;
        showWritten(asReadKey, !inserting);
    }
    void saved(bool inserting) override
    {
        publish(&*m_shown, inserting ? Published::Inserted : Published::Amended);
        showMode();
        if (written)
            written(m_shown);
    }

    Edit editOfShown() const
    {
        if (editOf)
            return editOf(*m_shown);
        if constexpr (std::is_convertible_v<const T&, Edit>)
            return Edit(*m_shown);
        else if constexpr (std::is_base_of_v<Edit, T>)
            return static_cast<const Edit&>(*m_shown);
        else
            return newEdit ? newEdit() : Edit{};
    }

    void display(const T& record, Published how, bool shownInserted = false)
    {
        put(m_shown, &record);
        put(m_back.kept, &record);
        m_shownInserted = shownInserted;
        m_back.returnKey = keyOf(record);
        if (m_boxBindings) {
            if constexpr (std::is_same_v<T, Edit>)
                m_boxBindings->show(record);
            else
                m_boxBindings->show(editOfShown());
        }
        if (show) {
            show(record);
            markBoundShown();
        }
        publish(&record, how);
        showMode();
    }
    QVariant keyOf(const T& record) const { return m_list ? m_list->keyOf(record) : QVariant(); }
    // Every copy of a record into the editor's state (none: emptied) goes
    // through here, so a window compiles a record's copy once, not per step.
    [[gnu::noinline]] static void put(std::optional<T>& to, const T* from)
    {
        if (from)
            to = *from;
        else
            to.reset();
    }
    void replaceListed(const QVariant& key, const T& record)
    {
        const int i = m_list ? m_list->indexOf(key) : -1;
        if (i >= 0)
            m_list->replaceAt(i, record);
    }
    void publish(const T* record, Published how)
    {
        if (m_publish)
            m_publish(record, how);
    }

    QVariant keyShown() const override { return shownKey(); }
    void showListed(int index) override { showRecord(m_list->records().at(index)); }
    void replaceListedAt(int index) override { m_list->replaceAt(index, *m_shown); }
    void appendShown() override { m_list->append(*m_shown); }
    void removeListedAt(int index) override { m_list->removeAt(index); }
    void dropShown() override
    {
        put(m_shown, nullptr);
        put(m_back.kept, nullptr);
        m_shownInserted = false;
        publish(nullptr, Published::Chosen);
    }
    void addKeepingBoxes() override { startAdd(false); }

    BoxBindings<Edit>* m_boxBindings = nullptr;
    std::optional<T> m_shown;
    GoBack<T> m_back;
    std::optional<Edit> m_edit;
    platform::RecordGrid<T>* m_grid = nullptr;
    platform::RecordList<T>* m_list = nullptr;
    Hook<void(const T*, Published)> m_publish{&m_hookOwner};
    bool m_publishing = false;
    std::unique_ptr<QObject> m_link; // receives the context's amends; goes first
};

} // namespace shell
