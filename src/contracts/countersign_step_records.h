#pragma once
// The steps of a countersign path (合同类型流转路径设置): department-and-post
// steps with a decision right, by step number.

#include "routes/route_step_records.h"

#include <QList>
#include <QPair>
#include <QString>

namespace contracts {

// A step as listed: the row with its department's, post's and holder's names.
struct CountersignStep : organisation::ApproverPost {
    qint64 id = 0;
    bool decisionRight = false;
    int step = 0;
};

// What a save writes into a step: its post's two codes (the names come
// with the pick, for the editor's boxes), the decision right, the number.
struct CountersignStepDraft : organisation::ApproverPost {
    bool decisionRight = false;
    int step = 0;
};

struct CountersignStepRecords {
    // The path's steps whose department and post rows exist, by step number,
    // then as stored. The path code is matched as given.
    static QList<CountersignStep> steps(const QString& path);
    // Adds a step; a post a listed step of the path names is
    // DuplicateKey("岗位编号") (a step not listed never blocks its post),
    // a path that is gone, or a position (above 0) a listed step took that
    // was not there in `listed` (the path's steps as read), StaleRecord;
    // check and insert in one transaction.
    // Returns the step stored (its names come with the next read).
    static CountersignStep insert(const QString& path, const CountersignStepDraft& step,
                                  const QList<CountersignStep>& listed);
    // Rewrites a step that must still hold what was read; the step as it now
    // stands (the names as read).
    static CountersignStep update(const CountersignStep& asRead, const CountersignStepDraft& step);
    // Removes a step and gives the others their new numbers, in one
    // transaction; every row must still hold what was read.
    static void remove(const CountersignStep& asRead, const QList<QPair<CountersignStep, int>>& renumbered);
    // Gives two steps new numbers in one transaction, each guarded by what
    // was read.
    static void renumberPair(const CountersignStep& moved, int movedTo, const CountersignStep& neighbour,
                             int neighbourTo);
};

} // namespace contracts

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(contracts::CountersignStep, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(contracts::CountersignStepDraft, Q_RELOCATABLE_TYPE);
