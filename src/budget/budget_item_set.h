#pragma once
// The items of the system shown, as every budget tab sees them: the one
// list of the items tab (its rows in the order on screen, a move or an
// insertion included), the order the formula tab lists them in (the stored
// order, taken at each load, 确定 and 保存序号 and kept by a delete, so a
// move on the items tab leaves it until it is saved: a reference "R" n "E"
// names the item at row n of this list), and the item chosen. The items tab
// publishes all three; the host owns them.

#include "budget/budget_item_records.h"
#include "platform/record_list.h"
#include "shell/panel.h"

#include <QObject>
#include <QVariant>

namespace budget {

// An item as the items list holds it: the item as stored, the number its
// row shows (a move carries it along until the order is saved), and, for
// the blank row of an insertion, no item at all.
struct ListedItem : BudgetItem {
    int shownNumber = 0; // 0: no number shown
    bool blank = false;
    // The row stands out as the first level. Laid out from the code as the
    // list fills or the item is written; a move leaves it with the position.
    bool highlighted = false;
    // The name as both lists show it, indented by its level; made as the
    // list fills or the item is written.
    QString shownName;
};

// A row of the formula tab's list: which item, and the number it shows;
// a view of the items list, holding no text of its own. `at` is where the
// item stood in the items list when the row was made: a row finds its item
// there without a search until the items list moves it.
struct FormulaListRow {
    qint64 itemId = 0;
    int number = 0;
    int at = -1;
};

class ItemSet {
public:
    ItemSet()
    {
        // An item changed in place shows so in the formula tab's row too.
        QObject::connect(&items, &platform::RecordListBase::changed, &m_link, [this](int i) {
            const ListedItem* item = items.at(i);
            const int row = item && !item->blank ? formulaRows.indexOf(QVariant(item->id)) : -1;
            if (row >= 0)
                formulaRows.refresh(row);
        });
    }
    ItemSet(const ItemSet&) = delete;
    ItemSet& operator=(const ItemSet&) = delete;

    platform::RecordList<ListedItem> items{[](const ListedItem& i) { return i.blank ? QVariant() : QVariant(i.id); }};
    platform::RecordList<FormulaListRow> formulaRows{[](const FormulaListRow& r) { return QVariant(r.itemId); }};
    // The item chosen on the items tab (CurrentItemId), or none.
    shell::PanelContext<BudgetItem> chosen;

    // The formula tab lists the items in their order on screen, numbered
    // 1..n: after a load or a write of the order, the stored order.
    void copyOrderToFormulaList()
    {
        QList<FormulaListRow> rows;
        rows.reserve(items.count());
        const QList<ListedItem>& listed = items.records();
        for (qsizetype at = 0; at < listed.size(); ++at) {
            if (!listed.at(at).blank)
                rows.append({listed.at(at).id, int(rows.size()) + 1, int(at)});
        }
        formulaRows.setRecords(std::move(rows));
    }
    // The item of a formula row, or nullptr.
    const ListedItem* item(qint64 id) const { return items.findId(id); }
    const ListedItem* item(const FormulaListRow& r) const
    {
        const ListedItem* there = items.at(r.at);
        return there && !there->blank && there->id == r.itemId ? there : items.findId(r.itemId);
    }

private:
    QObject m_link;
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::FormulaListRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::ListedItem, Q_RELOCATABLE_TYPE);
