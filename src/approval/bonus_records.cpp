/*
 * Stores bonus approval flows and the steps of each one. A flow row holds its number, the
 * departments it covers packed into one text field, and a serial. Steps live in a detail table
 * keyed by the flow number and go through a shared step-path helper. Creating a flow or changing
 * its departments first checks that no ticked department belongs to another flow. Both run in a
 * guarded transaction, as do deleting a flow with its steps and adding a step.
 */
#include "approval/bonus_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"

namespace approval {

namespace {

const QString kNumber = QStringLiteral("编号");
const QString kNumberPrefix = QStringLiteral("JL-");

// The number and the serial are written only on insert, so an update of a flow changes its
// departments column alone.
const db::Table<BonusFlow> kFlows{QStringLiteral("奖金类审批流程设置"),
                                  {
                                      db::identity(QStringLiteral("ID"), &BonusFlow::id),
                                      db::column(kNumber, &BonusFlow::number).insertOnly(),
                                      db::column(QStringLiteral("提交部门"), &BonusFlow::departments),
                                      db::column(QStringLiteral("流水号"), &BonusFlow::serial).insertOnly(),
                                  }};

// A move writes the numbers from the moved pair down in the order shown; a
// delete lowers the steps after the row's position. The window counts a
// step by its position, and shows the name of the post's own department.
const routes::StepPath<BonusStep> kSteps{{.table = QStringLiteral("奖金类审批流程详细"),
                                          .route = kNumber,
                                          .number = QStringLiteral("序"),
                                          .department = QStringLiteral("部门"),
                                          .post = QStringLiteral("岗位"),
                                          .departmentName = routes::DepartmentName::OfPost},
                                         {
                                             db::identity(QStringLiteral("ID"), &BonusStep::id),
                                             db::column(QStringLiteral("序"), &BonusStep::order),
                                         }};

// Used both to skip serials whose number is already taken and to refuse a step for a flow that no
// longer exists.
bool flowExists(const QString& number)
{
    return db::exists(QStringLiteral("SELECT 1 FROM [奖金类审批流程设置] WHERE [编号] = ?"), {number});
}

} // namespace

QStringList BonusFlow::departmentTexts() const
{
    return BonusRecords::departmentsOf(departments);
}

QString BonusRecords::flowNumber(qint64 serial)
{
    // flowNumber(42) gives "JL-000042"; a serial of seven digits or more gives a longer number,
    // since arg pads but never truncates.
    return kNumberPrefix + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

QVariant BonusRecords::departmentsValue(const QStringList& texts)
{
    // With no ticked departments, NULL is stored rather than empty text.
    if (texts.isEmpty())
        return QVariant();
    QString value;
    // Each text gets a leading bar, so {"A","B"} is stored as "|A|B".
    for (const QString& t : texts)
        value += QLatin1Char('|') + t;
    return value;
}

QStringList BonusRecords::departmentsOf(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    const QString text = stored.toString();
    if (text.isEmpty())
        return {};
    // "|A|B" splits into "", "A" and "B", and only the leading empty piece is dropped. Inner empty
    // pieces stay, and a department text that contains a bar comes back as two departments.
    QStringList pieces = text.split(QLatin1Char('|'));
    if (pieces.first().isEmpty())
        pieces.removeFirst();
    return pieces;
}

QList<BonusFlow> BonusRecords::flows()
{
    // Ordered by ID, so clashes checks flows in that order and names the earliest flow that holds
    // a department.
    return kFlows.read(kFlows.select() + QStringLiteral(" ORDER BY [ID]"));
}

QList<DepartmentClash> BonusRecords::clashes(const QStringList& ticked, const QString& ownNumber)
{
    const QList<BonusFlow> all = flows();
    QList<DepartmentClash> out;
    for (const QString& department : ticked) {
        for (const BonusFlow& f : all) {
            // An empty ownNumber (creation) checks every flow; otherwise the flow being edited is
            // skipped, with its number compared case-insensitively.
            if (!ownNumber.isEmpty() && f.number.compare(ownNumber, Qt::CaseInsensitive) == 0)
                continue;
            // Department texts are matched exactly; each ticked department reports at most one
            // clash, and the clashes come out in ticked order.
            if (f.departmentTexts().contains(department)) {
                out.append({department, f.number});
                break;
            }
        }
    }
    return out;
}

DepartmentsSave BonusRecords::createFlow(const QStringList& ticked)
{
    DepartmentsSave result;
    db::guardedTransaction([&] {
        // Reset inside the body, so result carries only what this run of the body produced.
        result = {};
        result.clashes = clashes(ticked, {});
        // On any clash nothing is written and result.number stays empty.
        if (!result.clashes.isEmpty())
            return;
        const QVariant largest = db::scalar(QStringLiteral("SELECT MAX([流水号]) AS [LSH] FROM [奖金类审批流程设置]"));
        // One above the largest stored serial, or 1 on an empty table; the loop then skips serials
        // whose number exists, e.g. a largest of 7 with JL-000008 present yields 9.
        qint64 serial = largest.isNull() ? 1 : largest.toLongLong() + 1;
        while (flowExists(flowNumber(serial)))
            ++serial;
        result.number = flowNumber(serial);
        BonusFlow flow;
        flow.number = result.number;
        flow.departments = departmentsValue(ticked);
        flow.serial = serial;
        kFlows.insert(flow);
    });
    return result;
}

DepartmentsSave BonusRecords::updateDepartments(const BonusFlow& asRead, const QStringList& ticked)
{
    DepartmentsSave result;
    db::guardedTransaction([&] {
        result = {};
        result.clashes = clashes(ticked, asRead.number);
        if (!result.clashes.isEmpty())
            return;
        BonusFlow edited = asRead;
        edited.departments = departmentsValue(ticked);
        // update receives both the edited row and the row as read; only the departments differ
        // between them.
        kFlows.update(edited, asRead);
        result.number = asRead.number;
    });
    return result;
}

void BonusRecords::deleteFlow(const BonusFlow& asRead)
{
    db::guardedTransaction([&] {
        kFlows.remove(asRead);
        // The flow row and every step under its number go in the same transaction.
        kSteps.removeAll(asRead.number);
    });
}

QList<BonusStep> BonusRecords::stepsOf(const QString& flowNumber)
{
    return kSteps.list(flowNumber);
}

QList<HolderPost> BonusRecords::holderPostsOf(const QString& departmentCode)
{
    // Offers the department's posts per current holder, ordered by code length and then by code.
    return organisation::DepartmentRecords::approverPosts(departmentCode, organisation::Offered::PerCurrentHolder,
                                                         organisation::PostOrder::CodeLengthAndCode);
}

BonusStep BonusRecords::addStep(const QString& flowNumber, int order, const QString& departmentCode,
                                const QString& postCode, const QList<BonusStep>& listed)
{
    BonusStep step;
    step.order = order;
    step.departmentCode = departmentCode;
    step.postCode = postCode;
    db::guardedTransaction([&] {
        // A step is never written for a flow another user deleted.
        if (!flowExists(flowNumber))
            throw db::StaleRecord();
        // The helper receives the steps as listed in the window and returns the step as it was
        // written.
        step = kSteps.insertNumbered(step, listed, flowNumber);
    });
    return step;
}

BonusStep BonusRecords::updateStep(const QString& flowNumber, const BonusStep& asRead, const QString& departmentCode,
                                   const QString& postCode)
{
    BonusStep edited = asRead;
    edited.departmentCode = departmentCode;
    edited.postCode = postCode;
    // Only the 部门 and 岗位 columns are rewritten; the step's order number is left unchanged, and no
    // flow-existence check runs here.
    kSteps.update(flowNumber, edited, asRead, {}, {QStringLiteral("部门"), QStringLiteral("岗位")});
    return edited;
}

void BonusRecords::removeStep(const QString& flowNumber, const BonusStep& asRead, int position)
{
    kSteps.removeAndLower(flowNumber, asRead, position);
}

void BonusRecords::rewriteOrder(const QString& flowNumber, const QList<BonusStep>& listed, int fromPosition)
{
    // Steps before fromPosition are left as stored.
    kSteps.rewrite(flowNumber, listed, fromPosition);
}

} // namespace approval
