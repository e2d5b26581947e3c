/*
 * Builds budget item formulas, and the profit formula of the budget system another tab shows, in a
 * read-only box that only the keypad buttons and the item list change. Each button reads the box's
 * text and selection into a FormulaEdit, passes it through a rule function such as insertKey or
 * deleteBack, and shows the result with the caret placed again. join must run before the list or
 * the item handlers are used: it builds the grid over the item set's formulaRows and follows the
 * chosen item and the item list. m_itemShown and Text2[8]/Text2[9] name the item whose formula is
 * edited, and the keypad is enabled only while Text2[8] shows a code.
 */
#include "budget/formula_panel.h"

#include "budget/budget_item_rules.h"
#include "budget/formula_rules.h"
#include "shell/input_boxes.h"
#include "shell/input_rules.h"
#include "shell/shared_procedures.h"
#include "budget/budget_plan_kit.h"
#include "shell/window_kit.h"

#include <QColor>
#include <QEvent>
#include <QMetaObject>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

namespace budget {

FormulaPanel::FormulaPanel(QWidget* parent) : shell::FollowingPanel<BudgetSystem>(parent)
{
    setupUi(this);
    // Indexed by design index: slots 0 to 3 are null, so only Text2[4] to Text2[9] may be used.
    Text2 = {nullptr, nullptr, nullptr, nullptr, Text2_4_, Text2_5_, Text2_6_, Text2_7_, Text2_8_, Text2_9_};
    Command13 = {Command13_0_,  Command13_1_,  Command13_2_,  Command13_3_,  Command13_4_,  Command13_5_,
                 Command13_6_,  Command13_7_,  Command13_8_,  Command13_9_,  Command13_10_, Command13_11_,
                 Command13_12_, Command13_13_, Command13_14_, Command13_15_, Command13_16_};
    Command29 = {Command29_0_, Command29_1_};
    Command42 = {Command42_0_, Command42_1_};
    Command43 = {Command43_0_, Command43_1_};
    // Each of the 17 keys passes its own index, and Command13_Click inserts that button's caption.
    for (int i = 0; i < int(Command13.size()); ++i)
        shell::onClick(Command13[i], this, [this, i] { Command13_Click(i); });
    shell::onClick(Command14, this, [this] { Command14_Click(); });
    shell::onClick(Command15, this, [this] { Command15_Click(); });
    shell::onClick(Command29[0], this, [this] { Command29_Click(0); });
    shell::onClick(Command29[1], this, [this] { Command29_Click(1); });
    connect(MSFlexGrid3, &platform::FlexGrid::dataCellClicked, this, [this](int row, int) { MSFlexGrid3_Click(row); });
    // The filter sits on the viewport because that is the widget that receives the box's mouse
    // events.
    Text4->viewport()->installEventFilter(this);
    shell::installDigitKeyFilter(Text9);
    connect(Text9, &QLineEdit::returnPressed, this, [this] { Text9_Enter(); });
    shell::onClick(Command42[0], this, [this] { Command42_Click(0); });
    shell::onClick(Command42[1], this, [this] { Command42_Click(1); });
    shell::onClick(Command43[0], this, [this] { Command43_Click(0); });
    shell::onClick(Command43[1], this, [this] { Command43_Click(1); });
    shell::onClick(Command30, this, [this] { Command30_Click(); });
    shell::onClick(Command31, this, [this] { Command31_Click(); });
    shell::holdToColumn(Text10, BudgetSystemRecords::table(), QStringLiteral("利润计算对应科目"));
    shell::setUpGrid(MSFlexGrid3, QStringLiteral("<序|<科目代码       |<科目名称             |    "),
                     {.hiddenColumns = 1, .wholeRows = true});
}

bool FormulaPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The box places the caret on the release first; the unit follows it.
    if (watched == Text4->viewport() && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(this, [this] { Text4_Click(); }, Qt::QueuedConnection);
    // The release is never consumed, so the box still handles it before the queued Text4_Click
    // runs.
    return shell::FollowingPanel<BudgetSystem>::eventFilter(watched, event);
}

FormulaEdit FormulaPanel::boxState() const
{
    const QTextCursor c = Text4->textCursor();
    // selectionStart and selectionEnd are the lower and upper bounds whatever the drag direction:
    // an anchor at 7 and a cursor at 3 give caret 3 and 4 selected.
    return {Text4->toPlainText(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void FormulaPanel::showState(const FormulaEdit& e)
{
    // The text is replaced only when it differs, since setPlainText would reset the cursor and the
    // box's undo history.
    if (Text4->toPlainText() != e.text)
        Text4->setPlainText(e.text);
    QTextCursor c = Text4->textCursor();
    c.setPosition(e.caret);
    // The anchor stays at the caret and the cursor moves to caret plus selected, so
    // showState(boxState()) restores the same selection.
    c.setPosition(e.caret + e.selected, QTextCursor::KeepAnchor);
    Text4->setTextCursor(c);
    // Focus goes back to the box after a button press so the caret stays visible.
    Text4->setFocus();
}

void FormulaPanel::Command13_Click(int index)
{
    showState(insertKey(boxState(), Command13[index]->text()));
}

void FormulaPanel::Command14_Click()
{
    showState(deleteBack(boxState()));
}

void FormulaPanel::Command15_Click()
{
    showState(deleteForward(boxState()));
}

void FormulaPanel::Command29_Click(int index)
{
    showState(index == 0 ? caretLeft(boxState()) : caretRight(boxState()));
}

void FormulaPanel::Text4_Click()
{
    showState(selectUnit(boxState()));
}

void FormulaPanel::MSFlexGrid3_Click(int row)
{
    const FormulaListRow* r = m_grid ? m_grid->record(row) : nullptr;
    const ListedItem* i = r ? m_items->item(*r) : nullptr;
    // An item never refers to itself, nor to another of its code.
    if (!i || i->subjectCode.isEmpty() || Text2[8]->text().isEmpty() || i->id == m_itemShown
        || i->subjectCode == Text2[8]->text())
        return;
    // The reference is the row's number, its 1-based position in formulaRows.
    showState(insertReference(boxState(), r->number));
}

int FormulaPanel::formulaRow(qint64 item) const
{
    // The item's 1-based row in formulaRows; an item ID of 0, or one not listed (indexOf gives
    // -1), gives 0.
    return item > 0 ? m_items->formulaRows.indexOf(QVariant(item)) + 1 : 0;
}

void FormulaPanel::Text9_Enter()
{
    // No rows, or no count callback set, leaves everything unchanged.
    const int count = m_rows.count ? m_rows.count() : 0;
    if (count <= 0)
        return;
    const double v = Text9->text().trimmed().toDouble();
    // A value above the count becomes the count and one at or below 0 becomes 1 (text that is not
    // a number reads as 0); with 5 rows, "9" becomes "5" and "2.6" chooses row 3.
    if (v > count)
        Text9->setText(QString::number(count));
    else if (v <= 0)
        Text9->setText(QStringLiteral("1"));
    m_rows.choose(int(std::lround(Text9->text().toDouble())));
}

void FormulaPanel::Command42_Click(int index)
{
    const int count = m_rows.count ? m_rows.count() : 0;
    if (count <= 0)
        return;
    int row = m_rows.current();
    if (index == 0 && row > 1)
        --row;
    else if (index == 1 && row < count)
        ++row;
    // The clamp keeps the row in range even when current() is outside it: current 0 with 4 rows
    // stays 0 on 上移 and is raised to 1.
    row = std::clamp(row, 1, count);
    Text9->setText(QString::number(row));
    m_rows.choose(row);
}

void FormulaPanel::Command43_Click(int index)
{
    // Index 1 puts the profit formula as last read or expanded back into the box, without writing
    // anything.
    if (index == 1) {
        Text4->setPlainText(m_profitFormula);
        return;
    }
    const QString subject = Text10->text();
    if (subject.isEmpty() || !m_items)
        return;
    const QList<ListedItem>& listed = m_items->items.records();
    // Moves to the first listed item that is not blank and bears the subject; its row number is k
    // + 1.
    for (int k = 0; k < int(listed.size()); ++k) {
        if (!listed.at(k).blank && listed.at(k).subjectCode == subject) {
            Text9->setText(QString::number(k + 1));
            Text9_Enter();
            break;
        }
    }
    shell::Conflicts conflicts;
    // Another user changed the system: it is read again and shown as it now
    // stands, with the subject and the formula the user had, so the next
    // press writes them (a subject no item bears takes the formula box's).
    conflicts.readAgain = [this, subject] {
        const qint64 shown = followed() ? followed()->id : 0;
        const QString formula = Text4->toPlainText();
        context()->requestReadAgain();
        if (followed() && followed()->id == shown) {
            Text10->setText(subject);
            Text4->setPlainText(formula);
        }
    };
    shell::guarded([&] {
        if (!Text4->toPlainText().isEmpty()) {
            // References name the items in their stored order, as the list
            // they are taken from shows them; the formulas are read once.
            const QHash<qint64, QString> stored =
                ItemFormulaRecords::storedFormulasOfSystem(followed() ? followed()->id : 0);
            // Each reference names a 1-based row; listed says whether that row exists, and formula
            // carries the stored formula of its item, if it has one, for the expansion.
            const FormulaExpansion x = expandFormula(
                Text4->toPlainText(), shell::columnLimit(BudgetSystemRecords::table(), QStringLiteral("利润计算公式")),
                [this, &stored](int row) {
                    ReferencedItem item;
                    const FormulaListRow* r = row >= 1 ? m_items->formulaRows.at(row - 1) : nullptr;
                    item.listed = r != nullptr;
                    const auto formula = r ? stored.constFind(r->itemId) : stored.cend();
                    if (formula != stored.cend())
                        item.formula = *formula;
                    return item;
                });
            // On a parse failure nothing is written and m_profitFormula keeps its previous text.
            if (!x.ok) {
                m_boxes.say(QStringLiteral("计算公式无法解析：") + x.why);
                return;
            }
            m_profitFormula = x.text;
        }
        // With an empty box, the formula last read or expanded is written again with the subject;
        // without a followed system, or with no formula at all, nothing is written.
        if (!m_profitFormula.isEmpty() && followed())
            context()->amend(BudgetSystemRecords::setProfitFormula(*followed(), m_profitFormula, subject));
    }, m_boxes.error, conflicts);
}

void FormulaPanel::Command30_Click()
{
    Text4->clear();
}

void FormulaPanel::Command31_Click()
{
    // The formula is checked against the column's length limit, the number of listed rows, and the
    // chosen item's own row.
    const QString trimmed = shell::trimBlanks(Text4->toPlainText());
    const qint64 item = m_items && m_items->chosen.shown() ? m_items->chosen.shown()->id : 0;
    // A reference names a row of the list the formula is built from.
    const FormulaVerdict verdict =
        checkFormula(trimmed, {shell::columnLimit(ItemFormulaRecords::table(), QStringLiteral("公式")),
                               m_items ? m_items->formulaRows.count() : 0, formulaRow(item)});
    if (!verdict.accepted) {
        m_boxes.say(verdict.description);
    } else if (item > 0) {
        bool stored = false;
        shell::Conflicts conflicts;
        // Another user changed the formula or deleted the item: the item is
        // read again, with its formula as now stored, or none is chosen.
        conflicts.readAgain = [this] { m_items->chosen.requestReadAgain(); };
        shell::guarded([&] {
            // The formula as last read goes with the write, so that a change stored by another
            // user meanwhile is detected and answered by conflicts.readAgain.
            ItemFormulaRecords::replace(item, trimmed, Stamp::now(), m_formulaAsRead);
            // After a write, what was stored becomes what was read for the next write; an empty
            // formula counts as none stored.
            m_formulaAsRead = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
            stored = true;
        }, m_boxes.error, conflicts);
        if (stored)
            m_boxes.say(QStringLiteral("数据已保存！"));
    }
    QTextCursor caret = Text4->textCursor();
    // The caret goes to the end of the trimmed text, capped at the box's length.
    caret.setPosition(std::min<int>(int(trimmed.size()), int(Text4->toPlainText().size())));
    Text4->setTextCursor(caret);
    Text4->setFocus();
}

void FormulaPanel::join(QWidget* host, shell::PanelContext<BudgetSystem>& system, ItemSet& items)
{
    m_items = &items;
    // Until join runs, m_grid and m_items are null; MSFlexGrid3_Click tests m_grid first.
    m_grid = std::make_unique<platform::RecordGrid<FormulaListRow>>(MSFlexGrid3, items.formulaRows);
    const auto itemOf = [this](const FormulaListRow& r) { return m_items->item(r); };
    m_grid->column(0, [](const FormulaListRow& r) { return QVariant(r.number); })
        .textColumn(1, [itemOf](const FormulaListRow& r) -> const QString& {
            // A static empty string, because textColumn takes a reference that must outlive the
            // call.
            static const QString none;
            const ListedItem* i = itemOf(r);
            return i ? i->subjectCode : none;
        })
        .textColumn(2, [itemOf](const FormulaListRow& r) -> const QString& {
            static const QString none;
            const ListedItem* i = itemOf(r);
            return i ? i->shownName : none;
        })
        .look([itemOf](const FormulaListRow& r, int col) {
            const ListedItem* i = col >= 1 && col <= 2 ? itemOf(r) : nullptr;
            // Only the code and name columns of first-level items get the first-level look.
            return i && isFirstLevel(i->subjectCode) ? plan::firstLevelLook() : platform::FlexGrid::CellLook();
        });
    m_grid->widenAsListed(0, 2);
    connect(&items.chosen, &shell::PanelContextBase::shownChanged, this, [this] { showChosen(); });
    // The items read again without the item shown (another user deleted or
    // ended it): nothing is chosen.
    connect(&items.items, &platform::RecordListBase::reset, this, [this] {
        if (m_itemShown > 0 && !m_items->item(m_itemShown)) {
            m_itemShown = 0;
            Text2[8]->clear();
            Text2[9]->clear();
            RefreshFormulaKeypad();
        }
    });
    // 修改: the code and the name as stored.
    connect(&items.chosen, &shell::PanelContextBase::shownAmended, this, [this] {
        const std::optional<BudgetItem>& i = m_items->chosen.shown();
        if (!i)
            return;
        m_itemShown = i->id;
        Text2[8]->setText(i->subjectCode);
        Text2[9]->setText(i->subjectName);
    });
    // The item shown leaves the list (deleted, ended): its code and name go;
    // the formula and the keypad stay as they are.
    connect(&items.items, &platform::RecordListBase::aboutToRemove, this, [this](int index) {
        const ListedItem* i = m_items->items.at(index);
        if (i && !i->blank && m_itemShown > 0 && i->id == m_itemShown) {
            Text2[8]->clear();
            Text2[9]->clear();
            m_itemShown = 0;
        }
    });
    // The base join runs last, after the item handlers are connected.
    shell::FollowingPanel<BudgetSystem>::join(host, system);
}

void FormulaPanel::showChosen()
{
    const std::optional<BudgetItem>& i = m_items->chosen.shown();
    // None chosen (a new item being entered): what is shown stays.
    if (!i)
        return;
    m_itemShown = i->id;
    Text2[8]->setText(i->subjectCode);
    Text2[9]->setText(indentedName(i->subjectCode, i->subjectName));
    // Reset before the read, so a read that fails leaves no formula as read and an empty box.
    m_formulaAsRead.reset();
    shell::guarded([&] { m_formulaAsRead = ItemFormulaRecords::storedFormula(i->id); }, m_boxes.error);
    Text4->setPlainText(m_formulaAsRead.value_or(QString()));
    RefreshFormulaKeypad();
}

void FormulaPanel::load()
{
    // The formula is built with the keypad and the list only; the box still
    // takes clicks and shows the caret.
    Text4->setReadOnly(true);
    // Read-only keeps typing out, while the selection flags keep the caret and the click handling
    // that selectUnit relies on.
    Text4->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RefreshFormulaKeypad();
}

void FormulaPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[7], Text2[6], Text2[5], Text2[4], s);
    Text10->setText(s.profitSubject);
    // Kept so that Command43's second button can restore the system's stored profit formula.
    m_profitFormula = s.profitFormula;
    // Another system shown drops the item, its formula and the enabled keypad.
    clearInputs();
}

void FormulaPanel::noneShown()
{
    plan::showHeader(Text2[7], Text2[6], Text2[5], Text2[4], std::nullopt);
    Text10->clear();
    m_profitFormula.clear();
    clearInputs();
}

void FormulaPanel::recordAmended(const BudgetSystem& s)
{
    // Only the header follows an amendment; the item, the formula box and the keypad stay as they
    // are.
    plan::showHeader(Text2[7], Text2[6], Text2[5], Text2[4], s);
}

void FormulaPanel::clearInputs()
{
    m_itemShown = 0;
    Text2[8]->clear();
    Text2[9]->clear();
    Text4->clear();
    RefreshFormulaKeypad();
}

void FormulaPanel::RefreshFormulaKeypad()
{
    // An item counts as chosen while its code shows in Text2[8]; clearing that box disables every
    // key, the delete and caret buttons, 清除 and 保存.
    const bool chosen = !Text2[8]->text().isEmpty();
    for (QPushButton* b : Command13)
        b->setEnabled(chosen);
    for (QPushButton* b : {Command14, Command15, Command29[0], Command29[1], Command30, Command31})
        b->setEnabled(chosen);
}

} // namespace budget
