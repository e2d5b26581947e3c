/*
 * Stores the steps of countersign paths in 合同类型流转路径设置 through the routes::StepPath helper kSteps,
 * keyed by path code, department and post. Numbered steps keep their numbers equal to their
 * positions, so deletes and moves renumber others, while single-level steps all stay at 0. Callers
 * pass the steps as they read them, and each write is checked against those.
 */
#include "contracts/countersign_step_records.h"

#include "contracts/countersign_records.h"
#include "db/guarded_write.h"
#include "db/sql.h"

namespace contracts {

namespace {

const QString kStep = QStringLiteral("环节序号");

// A step-by-step path keeps its numbers equal to the positions 1..n: a move
// gives the two steps each other's positions, a delete gives the steps that
// follow theirs. A single-level path keeps 0 on every step: nothing moves.
const routes::StepPath<CountersignStep> kSteps{{.table = QStringLiteral("合同类型流转路径设置"),
                                                .route = QStringLiteral("路径编号"),
                                                .number = kStep,
                                                .department = QStringLiteral("部门编号"),
                                                .post = QStringLiteral("岗位编号")},
                                               {
                                                   db::identity(QStringLiteral("ID"), &CountersignStep::id),
                                                   db::column(QStringLiteral("决策权"), &CountersignStep::decisionRight),
                                                   db::column(kStep, &CountersignStep::step),
                                               }};

// Widens each target number from int to qint64 for the helper, keeping the given order.
QList<std::pair<CountersignStep, qint64>> numbered(const QList<QPair<CountersignStep, int>>& steps)
{
    QList<std::pair<CountersignStep, qint64>> out;
    for (const auto& [step, to] : steps)
        out.append({step, to});
    return out;
}

} // namespace

QList<CountersignStep> CountersignStepRecords::steps(const QString& path)
{
    return kSteps.list(path);
}

CountersignStep CountersignStepRecords::insert(const QString& path, const CountersignStepDraft& step,
                                               const QList<CountersignStep>& listed)
{
    CountersignStep s;
    s.departmentCode = step.departmentCode;
    s.postCode = step.postCode;
    s.decisionRight = step.decisionRight;
    s.step = step.step;
    db::guardedTransaction([&] {
        // The path must still exist when the transaction runs.
        if (!CountersignRecords::codeExists(path))
            throw db::StaleRecord();
        // Checked before either insert, so a post already listed on the path rejects numbered and
        // single-level steps alike.
        kSteps.requirePostUnlisted(path, step.postCode);
        // A single-level path's steps all stand at 0; a position is taken once.
        s = s.step == 0 ? kSteps.insert(path, s) : kSteps.insertNumbered(s, listed, path);
    });
    return s;
}

CountersignStep CountersignStepRecords::update(const CountersignStep& asRead, const CountersignStepDraft& step)
{
    CountersignStep edited = asRead;
    edited.departmentCode = step.departmentCode;
    edited.postCode = step.postCode;
    edited.decisionRight = step.decisionRight;
    edited.step = step.step;
    kSteps.update({}, edited, asRead);
    return edited;
}

void CountersignStepRecords::remove(const CountersignStep& asRead,
                                    const QList<QPair<CountersignStep, int>>& renumbered)
{
    // An empty list deletes without touching other numbers, as for a single-level path; deleting
    // step 2 of 1..4 passes (step 3, 2) and (step 4, 3).
    if (renumbered.isEmpty())
        kSteps.removeKeepingNumbers(asRead);
    else
        kSteps.removeAndRenumber(asRead, numbered(renumbered));
}

void CountersignStepRecords::renumberPair(const CountersignStep& moved, int movedTo,
                                          const CountersignStep& neighbour, int neighbourTo)
{
    // Moving step 3 up passes moved to 2 and its neighbour, step 2, to 3, written together.
    kSteps.renumber({{moved, movedTo}, {neighbour, neighbourTo}});
}

} // namespace contracts
