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
#include <new>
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
// `if (hook)` and called as one. It costs a window one call thunk per
// callable, none of the copy, type query and class per signature a
// std::function adds to every window that sets one. A small plain callable
// (a function, a lambda that keeps `this`) is held in place; a larger one
// is owned by the editor and dropped with it.
class HookBase {
public:
    explicit HookBase(HookOwner* owner) : m_owner(owner) {}
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    explicit operator bool() const { return m_object != nullptr; }

protected:
    // Takes object (dropped with drop; none for one held in place),
    // dropping the callable held before.
    void hold(void* object, void (*drop)(void*));

    template <class Fn>
    static constexpr bool heldInPlace = sizeof(Fn) <= 2 * sizeof(void*) && alignof(Fn) <= alignof(void*)
                                        && std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>;

    HookOwner* m_owner;
    void* m_object = nullptr;
    alignas(void*) unsigned char m_inPlace[2 * sizeof(void*)];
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
        if constexpr (heldInPlace<Fn>)
            hold(::new (static_cast<void*>(m_inPlace)) Fn(std::forward<F>(f)), nullptr);
        else
            hold(new Fn(std::forward<F>(f)), [](void* object) { delete static_cast<Fn*>(object); });
        m_call = &call<Fn>;
        return *this;
    }
    Hook& operator=(std::nullptr_t)
    {
        hold(nullptr, nullptr);
        m_call = nullptr;
        return *this;
    }

    // An unset hook throws, as an empty std::function does: the guard shows
    // the error box, never a call through a null pointer.
    R operator()(Args... args) const
    {
        if (!m_object || !m_call)
            throw std::bad_function_call();
        return m_call(m_object, std::forward<Args>(args)...);
    }

private:
    template <class Fn>
    static R call(void* object, Args... args)
    {
        return R((*static_cast<Fn*>(object))(std::forward<Args>(args)...));
    }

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

// How the record shown reaches a context the editor publishes to.
enum class Published {
    Chosen,   // a record shown from the list (a click, shown again)
    Inserted, // the record a save has just inserted
    Amended,  // the record shown as it now stands after a write
};

// The part of an editor that does not depend on the record type, compiled
// once (editor_controller.cpp): the mode, the checks, the boxes bound, the
// record shown and kept, and the order of a show, a save, a delete and a
// conflict. The records themselves are held by EditorController<T, Edit>,
// which gives this part only the few steps that know their type; the
// compiled part sees them as addresses.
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
    // Empties the boxes for a new record (after the bindings clear).
    Hook<void()> clear{&m_hookOwner};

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

    // ---- The record shown.
    bool hasShown() const { return m_held[Shown] != nullptr; }
    // The key of the record shown (null for none, or with no list).
    QVariant shownKey() const;
    // The key 取消新增 goes back to (GoBack::returnKey).
    QVariant returnKey() const { return *m_returnKey; }
    void setReturnKey(const QVariant& key) { *m_returnKey = key; }

    // Whether the list the editor works on is there (a type chosen above
    // it); a window that lists nothing before a choice starts with false.
    bool listed() const { return m_listed; }
    void setListed(bool listed);
    // The record shown is the one the editor has just inserted; it counts
    // as chosen once it is shown again (a click, showRecord).
    bool shownJustInserted() const { return m_shownInserted && hasShown(); }
    EditorState state() const;

    // Forgets the record shown (and kept); the boxes keep what they hold.
    void forget();
    // 新增: a new record in emptied boxes. Browse again (取消新增) shows
    // nothing until a record is chosen.
    void startAdd(bool clearBoxes = true);
    void cancelAdd() { setModeValue(EditMode::Browse); }
    // 取消新增 back to the record shown when 新增 began, shown in the boxes
    // again (as it was read); false, in Browse with nothing shown, when
    // there was none.
    bool cancelAddShowingBefore();
    void toggleAdd();

    // 保存 / 确定: the checks, the boxes read, the save question, then an
    // insert in Add mode or an update of the record shown; nothing is
    // written in Browse with no record shown.
    bool save();
    // 删除: asks (naming the record shown), then deletes that record.
    bool removeShown();

protected:
    // The records the editor holds, each a std::optional of the record type
    // in EditorController: the one shown, the one kept while a new one is
    // typed, the one shown when 新增 began, and a copy a delete or a cancel
    // acts on while the others change.
    enum Slot { Shown, Kept, BeforeAdd, Acting, SlotCount };

    // ---- The steps that know the record type.
    // Copies a record into a slot (none: empties it); the record now held.
    virtual const void* putRecord(Slot slot, const void* record) = 0;
    // The key of a record in the editor's list (null with no list).
    virtual QVariant keyOfRecord(const void* record) const = 0;
    // The list's record at a (valid) index; the list's changes.
    virtual const void* listedRecord(int index) const = 0;
    virtual void appendListed(const void* record) = 0;
    virtual void replaceListed(int index, const void* record) = 0;
    virtual void removeListed(int index) = 0;
    // Shows the record in the bound boxes, then the window's own `show`.
    virtual void showInBoxes(const void* record) = 0;
    // Reads the record a save writes and holds it; false when the window
    // refused it itself. May throw InputRefused.
    virtual bool readEdit() = 0;
    virtual void dropEdit() = 0;
    // Writes the record read (inside the guard; throws on failure) and
    // holds the record stored as the one shown; its address.
    virtual const void* writeRecord(bool inserting) = 0;
    // The window's delete question, delete, `removed` and `written`.
    virtual QString deleteQuestionFor(const void* record) = 0;
    virtual bool removeStored(const void* record) = 0;
    virtual bool hasRemovedStep() const = 0;
    virtual void removedStep(const void* record) = 0;
    virtual void writtenStep() = 0;

    // Copies a record into a slot; the record now held there (or nullptr).
    const void* hold(Slot slot, const void* record) { return m_held[slot] = putRecord(slot, record); }
    // The typed editor's GoBack::returnKey.
    void setReturnKeySlot(QVariant* key) { m_returnKey = key; }
    void bindListBase(platform::RecordListBase* list, platform::RecordGridBase* grid);

    // Shows a record as read (in Browse unless keepMode).
    void showRecordAt(const void* record, bool keepMode = false);
    void setShownAt(const void* record);
    void keepAt(const void* record);
    bool removeRecordAt(const void* record);
    // Reads the boxes as a save does, the refusal shown; false when refused.
    bool readEditShowingRefusal();
    // A write of a following panel's own amended the record shown: it
    // becomes the record shown, kept and listed (no change of key).
    void takeAmended(const void* record);
    // The editor's own publishing is under way (a context's amend is not taken back).
    bool publishing() const { return m_publishing; }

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
    // Clears the bound boxes.
    void clearBound();
    // Reads the bound boxes into the record an Edit points to (InputRefused
    // leaves it partly read).
    void readBound(void* edit) const;
    // What the bound boxes hold counts as shown (after the window's own show or clear).
    void markBoundShown();

    // Turns the record shown into a context's and shows it there.
    Hook<void(const void* record, Published how)> m_publish{&m_hookOwner};
    // The receiver of a context's amends (a new one drops the one before),
    // dropped before the records it writes to.
    QObject* newLink();
    void dropLink();

private:
    void display(const void* record, Published how, bool shownInserted);
    void writeEdit(bool inserting);
    void saved(bool inserting);
    void dropShown();
    void publish(const void* record, Published how);
    void replaceListedByKey(const QVariant& key, const void* record);

    WindowBoxes m_boxes;
    BoxBindingsBase* m_bindings = nullptr;
    EditMode m_mode = EditMode::Browse;
    QPointer<QAbstractButton> m_modeButton;
    QString m_browseCaption;
    QString m_addCaption;
    QList<EditCheck> m_checks;
    platform::RecordListBase* m_listBase = nullptr;
    platform::RecordGridBase* m_gridBase = nullptr;
    const void* m_held[SlotCount] = {};
    QVariant* m_returnKey = nullptr;
    QObject* m_link = nullptr;
    bool m_listed = true;
    bool m_shownInserted = false;
    bool m_publishing = false;
};

// A record an editor holds: a std::optional dropped out of line, so an
// editor's destructor calls one function per record type instead of taking
// in the members of each record it holds.
template <class T>
class HeldRecord : public std::optional<T> {
public:
    using std::optional<T>::optional;
    using std::optional<T>::operator=;
    HeldRecord() = default;
    HeldRecord(const HeldRecord&) = default;
    HeldRecord(HeldRecord&&) = default;
    HeldRecord& operator=(const HeldRecord&) = default;
    HeldRecord& operator=(HeldRecord&&) = default;
    [[gnu::noinline]] ~HeldRecord() {}
};

// Where an editor goes back to, and what it keeps while a new record is
// typed: one record of the editor's state.
template <class T>
struct GoBack {
    // The record last shown or written, kept while a new one is typed (what a
    // command on "the record before 新增" acts on); none after forget.
    HeldRecord<T> kept;
    // The record shown when 新增 began.
    HeldRecord<T> shownBeforeAdd;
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
//
// Only the steps that copy, list, show and write a T are compiled per record
// type; everything else is EditorBase's.
template <class T, class Edit = T>
class EditorController : public EditorBase {
public:
    explicit EditorController(WindowBoxes boxes) : EditorBase(std::move(boxes))
    {
        setReturnKeySlot(&m_back.returnKey);
    }
    EditorController(WindowBoxes boxes, BoxBindings<Edit>& bindings)
        : EditorBase(std::move(boxes), &bindings), m_boxBindings(&bindings)
    {
        setReturnKeySlot(&m_back.returnKey);
    }
    // Out of line: the window's destructor calls it instead of taking in
    // the records it holds.
    [[gnu::noinline]] ~EditorController() override { dropLink(); }

    // ---- What the window provides.
    // Shows a record in the boxes (after the bindings show it).
    Hook<void(const T&)> show{&m_hookOwner};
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
        m_list = grid ? &grid->list() : nullptr;
        bindListBase(m_list, grid);
    }
    platform::RecordGrid<T>* grid() const { return m_grid; }
    // A list with no grid of the editor's own (other views show it).
    void bindList(platform::RecordList<T>* list)
    {
        m_list = list;
        bindListBase(list, m_grid);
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
        m_publish = [&context, as = std::move(as)](const void* record, Published how) {
            std::optional<U> now = record && as ? as(*static_cast<const T*>(record), how) : std::nullopt;
            if (now && how == Published::Amended && context.shown())
                context.amend(std::move(*now));
            else
                context.show(std::move(now));
        };
        if (takeBack) {
            QObject::connect(&context, &PanelContextBase::shownAmended, newLink(),
                             [this, &context, takeBack = std::move(takeBack)] {
                                 if (publishing() || !m_shown || !context.shown())
                                     return;
                                 const T now = takeBack(*context.shown(), *m_shown);
                                 if (keyOfRecord(&now) != shownKey())
                                     return;
                                 takeAmended(&now);
                             });
        }
    }

    // ---- The record shown.
    const std::optional<T>& shown() const { return m_shown; }
    // Where the editor goes back to (GoBack).
    const GoBack<T>& goBack() const { return m_back; }
    const std::optional<T>& kept() const { return m_back.kept; }
    // The record shown when 新增 began (a cancel may show it again).
    const std::optional<T>& shownBeforeAdd() const { return m_back.shownBeforeAdd; }

    // Shows a record as read and goes to Browse.
    void showRecord(const T& record) { showRecordAt(&record); }
    // Shows a record as read and keeps the mode: a window whose selection
    // shows a record in Add mode too (a save there still inserts).
    void showKeepingMode(const T& record) { showRecordAt(&record, true); }
    // Takes `record` as the record shown, as read, without showing it in the
    // boxes (they keep what they hold) and without a change of mode: the
    // record shown as it now stands after a write of the window's own outside
    // a save (a flag stored at once, a conversion), or back from 新增 to the
    // record shown before it. The list's record of its key (else of the key
    // shown before: a write that changed the key) becomes it; the context is
    // amended, or shown the record when it is another.
    void setShown(const T& record) { setShownAt(&record); }
    // The record kept but not shown (the one shown before 新增), as it now
    // stands after a write of the window's own; the list shows it.
    void keep(const T& record) { keepAt(&record); }

    // The delete of removeShown for a record the window chose otherwise (a
    // step list that, while a new step is typed, deletes the step selected
    // in the grid). The record shown is forgotten on the way: a copy is
    // deleted.
    bool removeRecord(const T& record) { return removeRecordAt(&record); }

    // The Edit the boxes hold, read as a save reads it (without the checks
    // and the question), for a write of the window's own; nullopt when a box
    // or the window refused it (its message shown).
    std::optional<Edit> readEdited()
    {
        std::optional<Edit> edit;
        if (readEditShowingRefusal())
            edit = std::move(m_edit);
        m_edit.reset();
        return edit;
    }

protected:
    static const T& record(const void* r) { return *static_cast<const T*>(r); }

    const void* putRecord(Slot slot, const void* from) override
    {
        std::optional<T>* const places[] = {&m_shown, &m_back.kept, &m_back.shownBeforeAdd, &m_acting};
        std::optional<T>& to = *places[slot];
        if (!from) {
            to.reset();
            return nullptr;
        }
        to = record(from);
        return &*to;
    }
    QVariant keyOfRecord(const void* r) const override { return m_list ? m_list->keyOf(record(r)) : QVariant(); }
    const void* listedRecord(int index) const override { return &m_list->records().at(index); }
    void appendListed(const void* r) override { m_list->append(record(r)); }
    void replaceListed(int index, const void* r) override { m_list->replaceAt(index, record(r)); }
    void removeListed(int index) override { m_list->removeAt(index); }
    void showInBoxes(const void* r) override
    {
        if (m_boxBindings) {
            if constexpr (std::is_same_v<T, Edit>)
                m_boxBindings->show(record(r));
            else
                m_boxBindings->show(editOfShown());
        }
        if (show) {
            show(record(r));
            markBoundShown();
        }
    }
    bool readEdit() override
    {
        if (!m_boxBindings) {
            std::optional<Edit> edit = read ? read() : std::nullopt;
            if (edit)
                holdEdit(std::move(*edit));
            return edit.has_value();
        }
        // Read straight into the Edit held: a refusal drops it whole.
        holdEdit(m_shown && !adding() ? editOfShown() : newEdit ? newEdit() : Edit{});
        readBound(&*m_edit);
        return !readOwn || readOwn(*m_edit);
    }
    // The one place an Edit is taken in (compiled once, not per way of making it).
    [[gnu::noinline]] void holdEdit(Edit&& edit) { m_edit.emplace(std::move(edit)); }
    void dropEdit() override { m_edit.reset(); }
    const void* writeRecord(bool inserting) override
    {
        const T stored = inserting ? insert(*m_edit) : update(*m_edit, *m_shown);
        return putRecord(Shown, &stored);
    }
    QString deleteQuestionFor(const void* r) override { return deleteQuestion ? deleteQuestion(record(r)) : QString(); }
    bool removeStored(const void* r) override
    {
        if (tryRemove)
            return tryRemove(record(r));
        remove(record(r));
        return true;
    }
    bool hasRemovedStep() const override { return bool(removed); }
    void removedStep(const void* r) override { removed(record(r)); }
    void writtenStep() override
    {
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

    BoxBindings<Edit>* m_boxBindings = nullptr;
    HeldRecord<T> m_shown;
    GoBack<T> m_back;
    HeldRecord<T> m_acting;
    HeldRecord<Edit> m_edit;
    platform::RecordGrid<T>* m_grid = nullptr;
    platform::RecordList<T>* m_list = nullptr;
};

} // namespace shell
