/*
 * Runs the items tab of a budget system: it lists the system's live items in the shared item set,
 * edits one item at a time through an editor controller bound to the combo and text boxes, and
 * keeps the on-screen order and the formula tab's list in step. join must come before any load or
 * shown record, since it creates the grid over the set and wires the editor's update, remove and
 * notification hooks. Writes go through BudgetItemRecords inside shell::guarded, and the set is
 * changed only after the write returns. An insertion adds one blank row that the next 确定 fills and
 * that setInserting(false) removes; while it stands the order, edit and end buttons are disabled.
 */
#include "budget/budget_items_panel.h"

#include "budget/budget_data.h"
#include "budget/budget_item_rules.h"
#include "budget/budget_plan_kit.h"
#include "platform/date_text.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"

#include <QColor>

#include <algorithm>

namespace budget {

namespace {

// Wraps a stored item as a list row that is never blank: a code of four characters or fewer is
// highlighted, and the name is indented by how far the code runs past four, so code 510101 shows
// its name behind two blanks.
ListedItem listed(BudgetItem i, int number)
{
    const bool first = isFirstLevel(i.subjectCode);
    QString name = indentedName(i.subjectCode, i.subjectName);
    return ListedItem{std::move(i), number, false, first, std::move(name)};
}

} // namespace

BudgetItemsPanel::BudgetItemsPanel(QWidget* parent)
    : shell::FollowingPanel<BudgetSystem>(parent),
      m_boxes(BudgetItemRecords::table()),
      m_editor(shell::WindowBoxes::prompts(shell::ErrorBox::descriptionOnly(shell::promptTitle())), m_boxes)
{
    setupUi(this);
    Text2 = {Text2_0_, Text2_1_, Text2_2_, Text2_3_};
    Text3 = {Text3_0_, Text3_1_};
    Command27 = {Command27_0_, Command27_1_};
    shell::setUpGrid(MSFlexGrid2,
                     QStringLiteral("<序|<科目代码|<科目名称|<有公式|<数据来源|<数据代号|<数据名称|<月度预算|<起始日期|"
                                    "<终止日期|<备注|<ID|"),
                     {.hiddenColumns = 2, .wholeRows = true});
    // A typed text stays typed: it joins no list.
    for (QComboBox* c : {Combo3, Combo4, Combo5, Combo6, Combo7, Combo8, Combo9})
        c->setInsertPolicy(QComboBox::NoInsert);
    // The boxes are bound before clearInputs, which empties them through the bindings.
    bindBoxes();
    clearInputs();

    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    shell::onClick(Command12, this, [this] { Command12_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command11, this, [this] { Command11_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command41, this, [this] { Command41_Click(); });
    shell::onClick(Command26, this, [this] { Command26_Click(); });
    shell::onClick(Command27[0], this, [this] { Command27_Click(0); });
    shell::onClick(Command27[1], this, [this] { Command27_Click(1); });
    shell::onClick(Command28, this, [this] { Command28_Click(); });
    // Only the user's choice pairs the boxes: the fields of an item chosen
    // show its stored code and name, whatever other subject bears the name.
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Combo7, &QComboBox::activated, this, [this] { Combo7_Click(); });
    connect(Combo8, &QComboBox::activated, this, [this] { Combo8_Click(); });
}

BudgetItemsPanel::~BudgetItemsPanel()
{
    MSFlexGrid2->closeActiveEditor();
}

void BudgetItemsPanel::join(QWidget* host, shell::PanelContext<BudgetSystem>& system, cmdlYSTX& data, ItemSet& items)
{
    m_data = &data;
    m_set = &items;
    // The grid is a view over the shared items list, so it must exist before setUpEditor, which
    // adds its columns and binds it to the editor.
    m_grid = std::make_unique<platform::RecordGrid<ListedItem>>(MSFlexGrid2, items.items);
    setUpEditor();
    // The chosen context receives the BudgetItem part of the listed row; shownNumber, blank,
    // highlighted and shownName stay behind.
    m_editor.publishTo<BudgetItem>(items.chosen, [](const ListedItem& i, shell::Published) {
        return std::optional<BudgetItem>(i);
    });
    // A following tab met another user's change of the item chosen.
    connect(&items.chosen, &shell::PanelContextBase::readAgainRequested, this,
            [this] { m_editor.readAgainAfterConflict(); });
    // Everything recordShown and noneShown reach (m_set, m_grid, the editor hooks) is in place
    // before the base join is called.
    shell::FollowingPanel<BudgetSystem>::join(host, system);
}

void BudgetItemsPanel::bindBoxes()
{
    using shell::Trim;
    using E = BudgetItemEdit;
    // A stored text no entry equals shows as typed, and 修改 keeps it.
    const auto chosen = [this](QComboBox* box, QString E::*member, const QString& column) -> Box& {
        // Each combo maps to one text member of the edit: showing an item puts its stored text in
        // the box, and clearing leaves no entry chosen.
        return m_boxes.bind(box, member)
            .column(column)
            .shownBy([box, member](const E& i) { plan::showStored(box, i.*member); },
                     [box] { box->setCurrentIndex(-1); });
    };
    // Code and name are the required fields of the edit; the code box is looked up in the 明细科目代号
    // column.
    chosen(Combo3, &E::subjectCode, QStringLiteral("明细科目代号"))
        .named(QStringLiteral("科目代码"))
        .required(QStringLiteral("请输入科目代码！"));
    chosen(Combo4, &E::subjectName, QStringLiteral("科目名称")).required(QStringLiteral("请输入科目名称！"));
    // Combo5 has no member of its own: its text sets hasFormula only when it reads 有, and an item
    // shows as entry 1 when it has a formula and entry 0 otherwise.
    m_boxes
        .bind(Combo5, {}, [](E& i, const QVariant& text) { i.hasFormula = text.toString() == QStringLiteral("有"); })
        .shownBy([this](const E& i) { Combo5->setCurrentIndex(i.hasFormula ? 1 : 0); },
                 [this] { Combo5->setCurrentIndex(-1); });
    chosen(Combo6, &E::dataSource, QStringLiteral("数据来源"));
    chosen(Combo7, &E::dataCode, QStringLiteral("对应数据代号")).named(QStringLiteral("数据代号"));
    chosen(Combo8, &E::dataName, QStringLiteral("对应数据名称")).named(QStringLiteral("数据名称"));
    chosen(Combo9, &E::monthlyInput, QStringLiteral("月度预算输入方式")).named(QStringLiteral("月度预算"));
    // The start date is trimmed of blanks and must read as a date.
    m_boxes.bind(Text3[0], &E::startDate).trim(Trim::Blanks).date(QStringLiteral("请输入日期格式！"));
    m_boxes.bind(Text3[1], &E::remark).column(QStringLiteral("备注")).trim(Trim::Blanks);
}

void BudgetItemsPanel::setUpEditor()
{
    // ItemNo shows nothing for a row numbered 0, which is what the blank row of an insertion
    // holds.
    m_grid
        ->column(ItemNo, [](const ListedItem& i) { return i.shownNumber > 0 ? QVariant(i.shownNumber) : QVariant(); })
        .textColumn(ItemCode, &BudgetItem::subjectCode)
        .textColumn(ItemName, &ListedItem::shownName)
        .textColumn(ItemHasFormula,
                    [](const ListedItem& i) -> const QString& {
                        // The texts are static because the column returns a reference: a local
                        // would be gone by the time the grid reads it. A blank row shows no text
                        // at all.
                        static const QString none, yes = QStringLiteral("是"), no = QStringLiteral("否");
                        return i.blank ? none : i.hasFormula ? yes : no;
                    })
        .textColumn(ItemSource, &BudgetItem::dataSource)
        .textColumn(ItemDataCode, &BudgetItem::dataCode)
        .textColumn(ItemDataName, &BudgetItem::dataName)
        .textColumn(ItemMonthly, &BudgetItem::monthlyInput)
        .textColumn(ItemStart, &BudgetItem::startDate)
        .textColumn(ItemEnd, &BudgetItem::endDate)
        .textColumn(ItemRemark, &BudgetItem::remark)
        .column(ItemId, [](const ListedItem& i) { return i.blank ? QVariant() : QVariant(i.id); })
        .look([](const ListedItem& i, int col) {
            // The first-level look covers the code through the remark; the number and ID columns
            // keep the plain look.
            return i.highlighted && col >= ItemCode && col <= ItemRemark ? plan::firstLevelLook()
                                                                           : platform::FlexGrid::CellLook();
        });

    m_editor.bindGrid(m_grid.get());
    m_editor.setModeButton(Command12);
    // Every change of mode reapplies the button states.
    m_editor.modeChanged = [this](shell::EditMode, bool) { showButtons(); };
    // The edit takes no end date: no box shows or writes that field.
    m_editor.editOf = [](const ListedItem& i) {
        return BudgetItemEdit{i.hasFormula, i.subjectCode, i.subjectName, i.dataSource, i.dataCode,
                              i.dataName,   i.monthlyInput, i.startDate,  i.remark};
    };
    // A new item starts today unless a day is given; a change writes the box as it stands.
    m_editor.readOwn = [this](BudgetItemEdit& e) {
        if (m_editor.adding() && e.startDate.isEmpty())
            e.startDate = platform::todayText();
        return true;
    };
    m_editor.update = [](const BudgetItemEdit& e, const ListedItem& asRead) {
        // The copy keeps shownNumber and blank from the row as read; only the stored part is
        // replaced, and the highlight and indented name are worked out again because the code or
        // name may have changed.
        ListedItem now = asRead;
        static_cast<BudgetItem&>(now) = BudgetItemRecords::update(e, asRead, Stamp::now());
        now.highlighted = isFirstLevel(now.subjectCode);
        now.shownName = indentedName(now.subjectCode, now.subjectName);
        return now;
    };
    m_editor.remove = [this](const ListedItem& asRead) {
        // m_ending is set by end() just before removeShown, so it chooses between stopping the
        // item and deleting it.
        if (m_ending == Ending::Stop)
            BudgetItemRecords::stop(asRead, Stamp::now());
        else
            BudgetItemRecords::remove(asRead);
    };
    // A conflict reloads the whole list of the followed system, which also ends any insertion.
    m_editor.readAgainOnConflict = [this] { LoadItemList(systemId()); };
    m_editor.written = [this](const std::optional<ListedItem>& now) {
        if (!now)
            return;
        // The written row is found by its ID, so it is widened to fit its texts wherever a move
        // has put it.
        m_grid->widenRowToText(m_grid->rowOf(QVariant(now->id)), ItemNo, ItemRemark);
    };
    // The rows below move up and show their new positions; the stored 序
    // stays until the order is saved.
    m_editor.removed = [this](const ListedItem& gone) {
        // Example: deleting the third of five rows leaves four, numbered 1 to 4 on screen.
        renumber();
        // The formula list drops the gone item and renumbers from its row: with five rows,
        // removing index 2 gives the rows now at 2 and 3 the numbers 3 and 4. Their at stays
        // stale; ItemSet::item then finds the item by ID.
        const int row = m_set->formulaRows.indexOf(QVariant(gone.id));
        m_set->formulaRows.removeAt(row);
        for (int i = std::max(row, 0); i < m_set->formulaRows.count(); ++i)
            m_set->formulaRows.change(i, [i](FormulaListRow& r) { r.number = i + 1; });
        // The gone item leaves the boxes and the selection empty.
        clearInputs();
        MSFlexGrid2->clearSelection();
    };
}

void BudgetItemsPanel::load()
{
    // Entry i of a code list and of its name list are one row's.
    const QString subjects = QStringLiteral("财务科目");
    const QString provided = QStringLiteral("数据提供");
    const QString id = QStringLiteral("ID");
    // Both lists of a pair are read in ID order from the same table, so their entries line up by
    // index, which pair() relies on.
    m_data->FillComboBoxFromSQL(Combo3, subjects, QStringLiteral("科目代号"), id);
    m_data->FillComboBoxFromSQL(Combo4, subjects, QStringLiteral("科目名称"), id);
    m_data->FillComboBoxFromSQL(Combo7, provided, QStringLiteral("提供数据编号"), id);
    m_data->FillComboBoxFromSQL(Combo8, provided, QStringLiteral("提供数据名称"), id);
    // No entry stays chosen after filling, so the boxes start empty.
    for (QComboBox* c : {Combo3, Combo4, Combo7, Combo8})
        c->setCurrentIndex(-1);
    showButtons();
}

void BudgetItemsPanel::readAgain()
{
    // With no system followed there is nothing to read again.
    if (systemId() > 0)
        LoadItemList(systemId());
}

void BudgetItemsPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[0], Text2[1], Text2[2], Text2[3], s);
    // The item fields empty before the list loads; LoadItemList also drops any item the editor
    // showed.
    clearInputs();
    LoadItemList(s.id);
}

void BudgetItemsPanel::noneShown()
{
    plan::showHeader(Text2[0], Text2[1], Text2[2], Text2[3], std::nullopt);
    // Any insertion ends and the buttons are restored before the items and formula rows are
    // emptied.
    setInserting(false);
    m_editor.forget();
    m_set->items.clear();
    m_set->formulaRows.clear();
    clearInputs();
}

void BudgetItemsPanel::recordAmended(const BudgetSystem& s)
{
    plan::showHeader(Text2[0], Text2[1], Text2[2], Text2[3], s);
}

qint64 BudgetItemsPanel::systemId() const
{
    // 0 when no system is followed; callers treat 0 as none.
    return followed() ? followed()->id : 0;
}

qint64 BudgetItemsPanel::CurrentItemId() const
{
    // 0 when the editor shows no item.
    return m_editor.shown() ? m_editor.shown()->id : 0;
}

void BudgetItemsPanel::clearInputs()
{
    m_boxes.clear();
}

void BudgetItemsPanel::LoadItemList(qint64 system)
{
    // The busy cursor lasts until the function returns.
    const platform::BusyCursor busy;
    // A reload ends an insertion: its blank row goes with the rows.
    setInserting(false);
    // A failed read lists the items read before it.
    QList<BudgetItem> read;
    shell::guarded([&] { BudgetItemRecords::liveOfSystemInto(read, system); }, m_editor.boxes().error);
    QList<ListedItem> rows;
    rows.reserve(read.size());
    for (BudgetItem& i : read)
        rows.append(listed(std::move(i), int(rows.size()) + 1));
    read.clear();
    // The editor forgets its shown item because the rows it came from are replaced.
    m_editor.forget();
    {
        // The grid batch spans the refill and the widening of columns ItemNo through ItemRemark.
        const platform::FlexGrid::Batch batch(MSFlexGrid2);
        m_set->items.setRecords(std::move(rows));
        m_grid->widenToText(ItemNo, ItemRemark);
    }
    // The formula list is copied only after the items are set, so it takes the order just read.
    m_set->copyOrderToFormulaList();
}

void BudgetItemsPanel::layOutLevels()
{
    const platform::FlexGrid::Batch batch(MSFlexGrid2);
    for (int i = 0; i < m_set->items.count(); ++i) {
        const ListedItem* item = m_set->items.at(i);
        // A blank row never stands out; only rows whose flag differs are changed, so the others
        // are not refreshed.
        const bool first = !item->blank && isFirstLevel(item->subjectCode);
        if (item->highlighted != first)
            m_set->items.change(i, [first](ListedItem& r) { r.highlighted = first; });
    }
}

void BudgetItemsPanel::renumber(int from)
{
    const platform::FlexGrid::Batch batch(MSFlexGrid2);
    // Only rows whose number differs are changed. Example: after a delete at index 2 of five rows,
    // the rows now at 2 and 3 go from 4 and 5 to 3 and 4.
    for (int i = from; i < m_set->items.count(); ++i) {
        if (m_set->items.at(i)->shownNumber != i + 1)
            m_set->items.change(i, [i](ListedItem& r) { r.shownNumber = i + 1; });
    }
}

void BudgetItemsPanel::showButtons()
{
    // Command10, Command26 and Command41 are not in this list, so an insertion can still be
    // confirmed or cancelled.
    for (QPushButton* b : {Command12, Command11, Command9, Command8, Command27[0], Command27[1], Command28})
        b->setEnabled(!m_inserting);
}

void BudgetItemsPanel::setInserting(bool on)
{
    m_inserting = on;
    Command26->setText(on ? QStringLiteral("取消插入") : QStringLiteral("插入一行"));
    if (!on) {
        // m_set is null until join. An insertion holds at most one blank row, since Command26 adds
        // one only when none is pending.
        const int blank = m_set ? m_set->items.indexWhere([](const ListedItem& i) { return i.blank; }) : -1;
        if (blank >= 0)
            m_set->items.removeAt(blank);
    }
    showButtons();
}

int BudgetItemsPanel::actingRow() const
{
    // The shown item's row is found by ID, so it is right even after a move; with none shown the
    // grid's current row is used.
    const int shown = m_editor.shown() ? m_grid->rowOf(QVariant(m_editor.shown()->id)) : -1;
    return shown >= 0 ? shown : m_grid->currentRow();
}

void BudgetItemsPanel::MSFlexGrid2_Click()
{
    const int row = m_grid->currentRow();
    const ListedItem* i = m_grid->record(row);
    // A click on no record, on the blank row or on a row without a code leaves the editor as it
    // is.
    if (!i || i->blank || i->subjectCode.isEmpty())
        return;
    m_editor.showRow(row);
}

void BudgetItemsPanel::chooseRow(int row)
{
    // row counts from 1 below the fixed rows: with firstRow 1, row 3 is grid row 3. Rows outside
    // the list are ignored.
    const int r = m_grid->firstRow() + row - 1;
    if (r < m_grid->firstRow() || r >= MSFlexGrid2->rows())
        return;
    // The current cell moves to the first non-fixed column, then the row is shown as if clicked.
    MSFlexGrid2->setCurrent(r, MSFlexGrid2->fixedCols());
    MSFlexGrid2_Click();
}

int BudgetItemsPanel::itemRows() const
{
    // The fixed rows above firstRow are not counted.
    return MSFlexGrid2->rows() - m_grid->firstRow();
}

int BudgetItemsPanel::currentItemRow() const
{
    const int r = m_grid->currentRow();
    // Example: firstRow 1 and current row 4 give 4; a current row among the fixed rows gives 0.
    return r >= m_grid->firstRow() ? r - m_grid->firstRow() + 1 : 0;
}

void BudgetItemsPanel::Command12_Click()
{
    // Adding needs a followed system.
    if (systemId() == 0)
        return;
    // The toggle either starts a new item or cancels one; in both cases the boxes are emptied.
    m_editor.toggleAdd();
    clearInputs();
    Combo3->setFocus();
}

void BudgetItemsPanel::Command10_Click()
{
    // Confirming needs add mode, no item shown and a stored system.
    if (!m_editor.adding() || CurrentItemId() > 0 || systemId() < 1)
        return;
    if (!m_editor.validate())
        return;
    const std::optional<BudgetItemEdit> edit = m_editor.readEdited();
    if (!edit)
        return;
    // The new item takes the blank row of an insertion, or the end.
    QList<BudgetItem> ordered;
    // at counts the items before the blank row. Example: rows A, B, blank, C give ordered A, B, C
    // and at 2, so the new item lands between B and C; without an insertion it goes after C.
    int at = -1;
    for (const ListedItem& i : m_set->items.records()) {
        if (i.blank)
            at = int(ordered.size());
        else
            ordered.append(i);
    }
    if (!m_inserting || at < 0)
        at = int(ordered.size());
    shell::guarded([&] {
        // On a failure guarded reports through the boxes' error and the conflicts, and the list is
        // left as it was.
        const BudgetItem added = BudgetItemRecords::insertOrdered(systemId(), *edit, Stamp::now(), ordered, at);
        ordered.insert(at, added);
        QList<ListedItem> rows;
        rows.reserve(ordered.size());
        for (BudgetItem& i : ordered) {
            // Positions are set to 1..n in the new order, so each row's 序 equals its shown number.
            i.position = qint64(rows.size() + 1);
            rows.append(listed(i, int(rows.size()) + 1));
        }
        m_inserting = false;
        {
            const platform::FlexGrid::Batch batch(MSFlexGrid2);
            m_set->items.setRecords(std::move(rows));
            // The new row sits at firstRow + at.
            m_grid->widenRowToText(m_grid->firstRow() + at, ItemNo, ItemRemark);
        }
        // The rebuilt rows hold no blank, so setInserting(false) only restores the button text and
        // states.
        setInserting(false);
        // The formula list takes the new order; the editor then leaves add mode and nothing stays
        // selected.
        m_set->copyOrderToFormulaList();
        m_editor.cancelAdd();
        clearInputs();
        m_grid->selectRow(-1);
    }, m_editor.boxes().error, m_editor.conflicts());
}

void BudgetItemsPanel::Command11_Click()
{
    // 修改 needs an item shown.
    if (CurrentItemId() <= 0)
        return;
    m_editor.save();
}

void BudgetItemsPanel::end(Ending how)
{
    // Delete and stop need an item shown.
    if (CurrentItemId() < 1)
        return;
    m_ending = how;
    m_editor.removeShown();
}

void BudgetItemsPanel::Command8_Click()
{
    end(Ending::Delete);
}

void BudgetItemsPanel::Command9_Click()
{
    end(Ending::Stop);
}

void BudgetItemsPanel::Command41_Click()
{
    // For browsing only: no tag, nothing comes back.
    subjects::frm会计科目浏览::open(this, QString(), subjects::frm会计科目浏览::ShowAs::Modal);
}

void BudgetItemsPanel::Command26_Click()
{
    // The blank row of a pending insertion is not counted; with fewer than two items there is
    // nothing to insert between.
    const int items = m_set->items.count() - (m_inserting ? 1 : 0);
    if (items < 2)
        return;
    if (!m_inserting) {
        // The blank row goes at the acting row, pushing that item down; with no acting row it goes
        // on top.
        int row = actingRow();
        if (row < 0)
            row = m_grid->firstRow();
        ListedItem blank;
        blank.blank = true;
        m_grid->insertAt(row, blank);
        // Levels are laid out anew because the rows below shift, and earlier moves may have left
        // highlights with positions rather than items.
        layOutLevels();
        setInserting(true);
        m_grid->selectRow(row);
        // The editor starts adding at once, so 确定 fills the blank row.
        m_editor.startAdd();
        Combo3->setFocus();
        return;
    }
    // Cancelling removes the blank row and selects the row that took its place, or the last row if
    // the blank was last: with five items and the blank at index 5, row firstRow + 4 is chosen.
    const int blank = m_set->items.indexWhere([](const ListedItem& i) { return i.blank; });
    setInserting(false);
    if (blank >= 0) {
        layOutLevels();
        m_grid->selectRow(m_grid->firstRow() + std::min(blank, m_set->items.count() - 1));
    }
    // The selected row is shown as if clicked.
    MSFlexGrid2_Click();
}

void BudgetItemsPanel::Command27_Click(int index)
{
    if (m_inserting)
        return;
    const int row = actingRow();
    if (row < 0)
        return;
    // index 0 moves the row up and 1 down; a target outside the list only reselects the row.
    const int target = index == 0 ? row - 1 : row + 1;
    if (m_grid->record(target)) {
        // The texts trade rows, the number shown included; the colours stay
        // with the positions.
        const int first = m_grid->firstRow();
        const bool atRow = m_grid->record(row)->highlighted;
        const bool atTarget = m_grid->record(target)->highlighted;
        // Only the list order changes: nothing is written, and the formula list and the stored 序
        // stay as they were until 保存序号.
        m_grid->swapRows(row, target);
        m_set->items.change(row - first, [atRow](ListedItem& i) { i.highlighted = atRow; });
        m_set->items.change(target - first, [atTarget](ListedItem& i) { i.highlighted = atTarget; });
        m_grid->selectRow(target);
        MSFlexGrid2->scrollTo(MSFlexGrid2->model()->index(target, ItemCode));
    } else {
        m_grid->selectRow(row);
    }
    // The moved item is shown again from its new row.
    MSFlexGrid2_Click();
}

void BudgetItemsPanel::Command28_Click()
{
    if (m_inserting)
        return;
    // The order saved is the list as shown; an empty list saves nothing.
    QList<BudgetItem> ordered;
    ordered.reserve(m_set->items.count());
    for (const ListedItem& i : m_set->items.records())
        ordered.append(i);
    if (ordered.isEmpty())
        return;
    shell::guarded([&] {
        // The loop below pairs stored.at(i) with row i.
        const QList<BudgetItem> stored = BudgetItemRecords::saveOrder(ordered);
        // References are taken from the formula tab's list: it numbers the
        // items as now stored.
        m_set->copyOrderToFormulaList();
        {
            const platform::FlexGrid::Batch batch(MSFlexGrid2);
            for (int i = 0; i < m_set->items.count(); ++i) {
                const ListedItem* r = m_set->items.at(i);
                // A row already numbered i + 1 whose stored position is i + 1 is left untouched;
                // the others take their stored record and the number i + 1. Example: after
                // swapping rows 2 and 3, only those two change.
                if (r->shownNumber == i + 1 && !r->position.isNull() && r->position.toLongLong() == i + 1)
                    continue;
                m_set->items.change(i, [&](ListedItem& r) {
                    static_cast<BudgetItem&>(r) = stored.at(i);
                    r.shownNumber = i + 1;
                });
            }
        }
        // The item chosen is guarded by its 序 as now stored.
        if (m_editor.shown()) {
            if (const ListedItem* now = m_grid->find(QVariant(m_editor.shown()->id)))
                m_editor.setShown(*now);
        }
    }, m_editor.boxes().error, m_editor.conflicts());
}

void BudgetItemsPanel::pair(QComboBox* chosen, QComboBox* partner)
{
    const int index = chosen->currentIndex();
    // No choice, an empty text or an index the partner lacks leaves the partner as it is. Example:
    // choosing entry 4 of Combo3 chooses entry 4 of Combo4.
    if (index < 0 || chosen->currentText().isEmpty() || index >= partner->count())
        return;
    partner->setCurrentIndex(index);
}

void BudgetItemsPanel::Combo3_Click()
{
    pair(Combo3, Combo4);
}

void BudgetItemsPanel::Combo4_Click()
{
    pair(Combo4, Combo3);
}

void BudgetItemsPanel::Combo7_Click()
{
    pair(Combo7, Combo8);
}

void BudgetItemsPanel::Combo8_Click()
{
    pair(Combo8, Combo7);
}

} // namespace budget
