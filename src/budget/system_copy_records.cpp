#include "budget/system_copy_records.h"

#include "db/sql.h"
#include "platform/date_text.h"

#include <QHash>
#include <QSqlRecord>

namespace budget {

BudgetSystem SystemCopyRecords::copy(qint64 source, const SystemCopy& c, const QList<BudgetItem>& items,
                                     const Stamp& stamp)
{
    BudgetSystem s;
    s.code = c.code;
    s.name = c.name;
    s.planWord = c.planWord;
    s.categoryCode = c.categoryCode;
    s.budgetType = c.budgetType;
    s.control = c.control;
    s.remark = c.remark;
    // Other programs read the column as "YYYY-MM-DD" dates, whatever form was typed.
    s.startDate = platform::normalDateText(c.startDate).value_or(c.startDate);
    s.operatorCode = stamp.operatorCode;
    s.updatedate = stamp.time();
    const QVariant operatorCode = stamp.operatorCode;
    const QVariant time = s.updatedate;
    db::inTransaction([&] {
        s.parallelApproval =
            db::toBool(db::scalar(QStringLiteral("SELECT [平行审批] FROM [预算体系索引] WHERE [ID] = ?"), {source}));
        s.id = db::insert(QStringLiteral("预算体系索引"),
                          {QStringLiteral("体系编号"), QStringLiteral("体系名称"), QStringLiteral("预算计划字"),
                           QStringLiteral("部门类别代号"), QStringLiteral("预算类型"), QStringLiteral("预算控制"),
                           QStringLiteral("备注"), QStringLiteral("起始日期"), QStringLiteral("平行审批"),
                           QStringLiteral("updatedate"), QStringLiteral("CzyDH")},
                          {s.code, s.name, s.planWord, s.categoryCode, db::nullIfEmpty(s.budgetType),
                           db::nullIfEmpty(s.control), db::nullIfEmpty(s.remark), s.startDate,
                           s.parallelApproval ? 1 : 0, time, operatorCode});

        // The first formula row of each source item, read at once.
        QHash<qint64, QSqlRecord> formulas;
        for (const QSqlRecord& r : db::rows(QStringLiteral("SELECT f.[体系明细ID], f.[公式], f.[起始日期] FROM [公式表] f "
                                                           "INNER JOIN [预算体系明细表] i ON i.[ID] = f.[体系明细ID] "
                                                           "WHERE i.[体系ID] = ? ORDER BY f.[ID]"),
                                            {source})) {
            const qint64 item = r.value(QStringLiteral("体系明细ID")).toLongLong();
            if (!formulas.contains(item))
                formulas.insert(item, r);
        }
        // One statement per table, prepared once and run for each row.
        db::Statement itemInsert(db::insertStatement(
            QStringLiteral("预算体系明细表"),
            {QStringLiteral("体系ID"), QStringLiteral("明细科目代号"), QStringLiteral("科目名称"),
             QStringLiteral("是否有公式"), QStringLiteral("数据来源"), QStringLiteral("对应数据名称"),
             QStringLiteral("对应数据代号"), QStringLiteral("月度预算输入方式"), QStringLiteral("备注"),
             QStringLiteral("起始日期"), QStringLiteral("终止日期"), QStringLiteral("updatedate"),
             QStringLiteral("CzyDH")}));
        // The formula each copied item takes, by its place among the copies.
        QList<std::pair<qsizetype, const QSqlRecord*>> copiedFormulas;
        for (qsizetype n = 0; n < items.size(); ++n) {
            const BudgetItem& i = items.at(n);
            itemInsert.run({s.id, db::nullIfEmpty(i.subjectCode), db::nullIfEmpty(i.subjectName.trimmed()),
                            i.hasFormula ? 1 : 0, db::nullIfEmpty(i.dataSource), db::nullIfEmpty(i.dataName),
                            db::nullIfEmpty(i.dataCode), db::nullIfEmpty(i.monthlyInput), db::nullIfEmpty(i.remark),
                            db::nullIfEmpty(i.startDate), db::nullIfEmpty(i.endDate), time, operatorCode});
            const auto f = formulas.constFind(i.id);
            if (i.hasFormula && f != formulas.cend())
                copiedFormulas.append({n, &*f});
        }
        if (!copiedFormulas.isEmpty()) {
            // The new system's items in the order they were inserted: identities rise.
            QList<qint64> copied;
            copied.reserve(items.size());
            for (const QSqlRecord& r : db::rows(QStringLiteral("SELECT [ID] FROM [预算体系明细表] WHERE [体系ID] = ? ORDER BY [ID]"),
                                                {s.id}))
                copied.append(r.value(QStringLiteral("ID")).toLongLong());
            if (copied.size() != items.size())
                throw db::DbError(-1, QStringLiteral("复制的预算科目未全部写入"));
            db::Statement formulaInsert(db::insertStatement(
                QStringLiteral("公式表"), {QStringLiteral("体系明细ID"), QStringLiteral("公式"), QStringLiteral("起始日期"),
                                           QStringLiteral("updatedate"), QStringLiteral("CzyDH")}));
            for (const auto& [n, f] : std::as_const(copiedFormulas))
                formulaInsert.run({copied.at(n), f->value(QStringLiteral("公式")), f->value(QStringLiteral("起始日期")), time,
                                   operatorCode});
        }

        db::Statement stepInsert(db::insertStatement(
            QStringLiteral("预算审核路径设置"),
            {QStringLiteral("体系ID"), QStringLiteral("环节序号"), QStringLiteral("部门编号"), QStringLiteral("岗位编号"),
             QStringLiteral("起始日期"), QStringLiteral("备注"), QStringLiteral("updatedate"), QStringLiteral("czydh")}));
        for (const QSqlRecord& r : db::rows(QStringLiteral("SELECT [环节序号], [部门编号], [岗位编号], [起始日期], [备注] "
                                                           "FROM [预算审核路径设置] WHERE [体系ID] = ? ORDER BY [ID]"),
                                            {source}))
            stepInsert.run({s.id, r.value(QStringLiteral("环节序号")), r.value(QStringLiteral("部门编号")),
                            r.value(QStringLiteral("岗位编号")), r.value(QStringLiteral("起始日期")),
                            r.value(QStringLiteral("备注")), time, operatorCode});
    });
    return s;
}

} // namespace budget
