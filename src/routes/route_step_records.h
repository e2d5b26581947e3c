#pragma once
// The steps of an approval route, one vocabulary for every route editor: a
// step names an approver post (a department and one of its posts, shown with
// the post's holder) at a step number within its route.
//
// Each kind of route keeps its steps in a table of its own and describes it
// once, as a namespace-scope StepPath in its records file: a StepShape (the
// table, the column naming the route, the number, the post's two codes, the
// end date of a live step, where names and holders come from) and its own
// columns (the ID, the number, whatever else its window reads). The post's
// columns are added here, so the table's db::Table declaration is complete
// and its as-read guard covers every column the window read.
//
// A step added at the end takes the number the window showed for it
// (insertNumbered, as db::Table::insertNumbered): in the insert's
// transaction no step the list shows may stand at that number unless the
// window read it there, else another user added or moved one there since,
// and nothing is written (db::StaleRecord). Steps read at the number (a gap
// in the numbers, parallel steps) and steps the list does not show (their
// post or department gone, ended) may go on sharing it.
//
// A kind renumbers its steps through the operations below. Each is one
// guarded transaction checked against the steps as the window read them:
// when another user changed, moved or removed one of them, nothing is written
// and db::StaleRecord is thrown. Which one a kind uses is its own rule, chosen
// where its records call it:
//   swap, renumber        a move: two steps take each other's numbers, or the
//                         numbers the kind's rule gives them
//   rewrite               a move that writes the listed steps' numbers in the
//                         order shown, the route's steps still the ones read,
//                         each as read
//   removeAndLower        a delete lowers the later numbers by one (or, for
//                         parallel steps, only when none is left at its number)
//   removeAndRenumber     a delete gives the steps that follow new numbers
//   removeKeepingNumbers  a delete in a single-level path: nothing moves

#include "db/guarded_write.h"
#include "db/table.h"
#include "organisation/department_records.h" // ApproverPost; postHolder(): its name is set before a member's path is

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace routes {

// A step as a kind of route without columns of its own holds it. A kind's
// step record either holds its post (as here, `post`) or is one (derives
// from organisation::ApproverPost).
struct Step {
    qint64 id = 0;
    qint64 number = 0;
    organisation::ApproverPost post;
};

// Whose department name a step shows.
enum class DepartmentName {
    OfStep, // the department the step names
    OfPost, // the post's own department (the step's code is shown beside it)
};

// Whether a step is listed while its post has no registered holder.
enum class Holder { Optional, Required };

// When a delete lowers the later numbers.
enum class Lowering {
    Always,
    UnlessShared, // parallel steps: only when no other step is left at the number
};

// How a kind of route keeps its steps. Steps are keyed by ID.
struct StepShape {
    QString table;       // the steps' table
    QString route;       // the column naming the route a step belongs to
    QString number;      // the step number
    QString department;  // the approver post's department code
    QString post;        // its post code
    QString endDate{};   // a live step has this column Null; empty: every step is live
    DepartmentName departmentName = DepartmentName::OfStep;
    Holder holder = Holder::Optional;
};

namespace detail {

template <typename S>
organisation::ApproverPost& postOf(S& s)
{
    if constexpr (std::is_base_of_v<organisation::ApproverPost, S>)
        return s;
    else
        return s.post;
}

// A column of the post, as a column of the step that holds it.
template <typename S>
db::Column<S> ofPost(const db::Column<organisation::ApproverPost>& c)
{
    return db::Column<S>::ofPart(c, [](void* s) -> void* { return &postOf(*static_cast<S*>(s)); });
}

// The post's columns: its two codes in the step table, the names and the
// holder through the joins of fromSteps().
QList<db::Column<organisation::ApproverPost>> postColumns(const StepShape& shape);

// Steps as the window read them, in the terms the path's statements use:
// each step's key, its as-read guard, its number and ID, and the number it
// is to take (where it takes one). Its body lives in the .cpp, so a records
// file compiles none of it.
class StepsAsRead {
public:
    struct Held;

    StepsAsRead();
    ~StepsAsRead();
    StepsAsRead(StepsAsRead&&) noexcept;
    StepsAsRead& operator=(StepsAsRead&&) noexcept;

    void add(const QVariantList& key, const db::AsRead& asRead, qint64 number, const QVariant& id, qint64 to = 0);
    const QList<Held>& steps() const;

private:
    std::unique_ptr<QList<Held>> m_steps;
};

} // namespace detail

// What every step path does, on steps its StepPath hands over as read;
// StepPath<S> gives it the step record's type. Kept out of the template so
// a records file that declares a path compiles no more of it than its record
// needs.
class StepPathDefinition {
public:
    const StepShape& shape() const { return m_shape; }
    // Removes every step of the route (with the route itself, in its transaction).
    void removeAll(const QVariant& route) const;
    // For a kind whose route names a post once: inside the write's guarded
    // transaction, db::DuplicateKey on the post's column when a step the
    // list shows names the post (read, or added by another user since). A
    // step the list does not show (its post or department gone, ended)
    // never blocks its post: the user could neither see nor remove it.
    void requirePostUnlisted(const QVariant& route, const QString& postCode) const;

    StepPathDefinition(const StepPathDefinition&) = delete;
    StepPathDefinition& operator=(const StepPathDefinition&) = delete;

protected:
    explicit StepPathDefinition(const StepShape& shape);
    ~StepPathDefinition();
    // The table the steps are declared in; set once it is built.
    void setTable(const db::TableDefinition& table) { m_table = &table; }

    // The statements of list() (made once: a list is read at each click), find() and all().
    const QString& listed() const;
    QString byId() const;
    QString ofRoute() const;
    db::AsRead within(const QVariant& route) const;
    // The route's steps as the list shows them, as a condition on the
    // table: the rows insertNumbered checks.
    db::AsRead listedOf(const QVariant& route) const;
    // The assignments of an insert into the route.
    db::Assignments intoRoute(const QVariant& route, const db::Assignments& also) const;

    void renumber(const detail::StepsAsRead& steps) const;
    void rewrite(const QVariant& route, const detail::StepsAsRead& shown, int from) const;
    void removeAndLower(const QVariant& route, const detail::StepsAsRead& removed, std::optional<qint64> above,
                        Lowering lowering) const;
    void removeAndRenumber(const detail::StepsAsRead& removed, const detail::StepsAsRead& following) const;
    void removeKeepingNumbers(const detail::StepsAsRead& removed) const;

private:
    void remove(const detail::StepsAsRead& removed, const db::AsRead& where) const;

    StepShape m_shape;
    const db::TableDefinition* m_table = nullptr;
    mutable QString m_listed;
};

// The steps of one kind of route; S is the step record its window holds.
template <typename S>
class StepPath : public StepPathDefinition {
public:
    StepPath(const StepShape& shape, const QList<db::Column<S>>& own)
        : StepPathDefinition(shape), m_table(shape.table, withPost(shape, own))
    {
        setTable(m_table);
    }

    const db::Table<S>& table() const { return m_table; }

    // The route's live steps whose post and department exist (and holder,
    // where the kind requires one), by number, then as stored.
    QList<S> list(const QVariant& route) const { return m_table.read(db::selectKept(listed(), {route})); }
    // One step by ID as stored now, whatever became of its post; nullopt
    // when it is gone.
    std::optional<S> find(qint64 id) const { return m_table.readOne(byId(), {id}); }
    // Every step of the route as stored, ended ones and those whose post is
    // gone too, by ID.
    QList<S> all(const QVariant& route) const { return m_table.read(ofRoute(), {route}); }

    // Adds a step to the route; returns it with its ID.
    S insert(const QVariant& route, const S& step, const db::Assignments& also = {}) const
    {
        return m_table.insert(step, intoRoute(route, also));
    }
    // Adds a step at the number the window showed (the step's own), in one
    // guarded transaction: refused, nothing written, when a step the list
    // shows holds that number and was not in `listed` (the route's steps as
    // the window read them) at it (db::StaleRecord).
    S insertNumbered(const S& step, const QList<S>& listed, const QVariant& route,
                     const db::Assignments& also = {}) const
    {
        return m_table.insertNumbered(step, shape().number, listed, listedOf(route), intoRoute(route, also));
    }
    // Writes edited over the live step asRead names, when it still holds what
    // was read (and belongs to `route`, when one is given).
    void update(const QVariant& route, const S& edited, const S& asRead, const db::Assignments& also = {},
                const QStringList& only = {}) const
    {
        m_table.update(edited, asRead, also, only, within(route));
    }

    // Each step, as read, takes the number given; a step whose number stays
    // is checked all the same.
    void renumber(const QList<std::pair<S, qint64>>& steps) const { StepPathDefinition::renumber(held(steps)); }
    // Two steps take each other's numbers.
    void swap(const S& a, const S& b) const
    {
        detail::StepsAsRead steps;
        hold(steps, a, number(b));
        hold(steps, b, number(a));
        StepPathDefinition::renumber(steps);
    }
    // The listed steps, as read and in the order shown, are numbered by
    // position from `from` on (1: all of them); the route's listed steps
    // must still be these, each as read, those above `from` too (the order
    // shown rests on them).
    void rewrite(const QVariant& route, const QList<S>& shown, int from = 1) const
    {
        detail::StepsAsRead steps;
        for (const S& step : shown)
            hold(steps, step);
        StepPathDefinition::rewrite(route, steps, from);
    }

    // Removes the step and lowers by one every later step of the route
    // (every step numbered above `above`: the step's number unless the kind
    // counts otherwise), ended ones and unlisted ones too.
    void removeAndLower(const QVariant& route, const S& asRead, std::optional<qint64> above = std::nullopt,
                        Lowering lowering = Lowering::Always) const
    {
        StepPathDefinition::removeAndLower(route, held(asRead), above, lowering);
    }
    // Removes the step and gives the steps that follow (as read) their new numbers.
    void removeAndRenumber(const S& asRead, const QList<std::pair<S, qint64>>& following) const
    {
        StepPathDefinition::removeAndRenumber(held(asRead), held(following));
    }
    // Removes the step; the others keep their numbers.
    void removeKeepingNumbers(const S& asRead) const { StepPathDefinition::removeKeepingNumbers(held(asRead)); }

    qint64 number(const S& step) const { return m_table.value(step, shape().number).toLongLong(); }

private:
    static QList<db::Column<S>> withPost(const StepShape& shape, QList<db::Column<S>> columns)
    {
        for (const db::Column<organisation::ApproverPost>& c : detail::postColumns(shape))
            columns << detail::ofPost<S>(c);
        return columns;
    }
    void hold(detail::StepsAsRead& steps, const S& step, qint64 to = 0) const
    {
        steps.add(m_table.keyValues(step), m_table.asRead(step), number(step),
                  m_table.value(step, QStringLiteral("ID")), to);
    }
    detail::StepsAsRead held(const S& step) const
    {
        detail::StepsAsRead steps;
        hold(steps, step);
        return steps;
    }
    detail::StepsAsRead held(const QList<std::pair<S, qint64>>& list) const
    {
        detail::StepsAsRead steps;
        for (const auto& [step, to] : list)
            hold(steps, step, to);
        return steps;
    }

    db::Table<S> m_table;
};

} // namespace routes

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(routes::Step, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(routes::StepShape, Q_RELOCATABLE_TYPE);
