/*
 * The supplier register's list tab. It shows a grid of suppliers and edit boxes bound to Supplier
 * fields through m_boxes. m_editor, an EditorController, switches between browsing and adding,
 * inserts or updates through SupplierRecords, and publishes the supplier shown to the other tabs
 * through SupplierContext. A grid click loads a supplier into the boxes; Command1 toggles add
 * mode, Command3 saves, Command4 ends the kept supplier as of today, and Command14 opens the
 * category window and then refills Combo1. m_savedHere holds the IDs written since the last
 * listing, so a blank category on those rows shows as empty text.
 */
#include "suppliers/supplier_list_panel.h"

#include "platform/date_text.h"
#include "shell/hand_over.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
#include "suppliers/supplier_category_records.h"

#include <QColor>
#include <utility>

namespace suppliers {

namespace {

using namespace supplier_register;
using Mode = shell::EditMode;
using shell::Trim;

const QString kListFormat = QStringLiteral("<序 |<供应商编号|<供应商名称            |<类别                |"
                                           "<开始日期        |<结束日期       |<备注             |");
// Marks the entry of a stored code that no category has.
constexpr int kUnlistedRole = Qt::UserRole + 1;
// The category window's bottom edge below the top of its button.
constexpr int kCategoryWindowDropTwips = 6700;

} // namespace

SupplierListPanel::SupplierListPanel(QWidget* parent)
    : shell::Panel(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const Supplier& s) { return QVariant(s.id); }),
      m_boxes(SupplierRecords::table()),
      m_editor(shell::WindowBoxes::informing(), m_boxes)
{
    shell::setUpGrid(MSFlexGrid1, kListFormat, {.hiddenColumns = 1, .wholeRows = true});
    // Dates are stored in full whatever form they were typed in.
    const auto date = [](QString Supplier::*member) {
        // Both the getter and the setter go through a pointer to member, so one helper serves both
        // the start and end dates.
        return std::pair{[member](const Supplier& s) { return QVariant(s.*member); },
                         [member](Supplier& s, const QVariant& v) {
                             // Text that normalDateText cannot read is stored as an empty string.
                             s.*member = platform::normalDateText(v.toString()).value_or(QString());
                         }};
    };
    // The code is insert only, so editing a stored supplier leaves its code as read. The
    // uniqueness check runs only while adding, on the trimmed text.
    m_boxes.bind(Text1, &Supplier::code)
        .column(SupplierRecords::codeColumn())
        .trim(Trim::Blanks)
        .insertOnly()
        .required(QStringLiteral("请输入供应商编号！"))
        // Ended suppliers keep their codes.
        .check([this] { return !m_editor.adding() || !SupplierRecords::codeTaken(trimmed(Text1->text())); },
               QStringLiteral("供应商编号已存在，请重新输入！"));
    m_boxes.bind(Text2, &Supplier::name)
        .column(QStringLiteral("供应商名称"))
        .trim(Trim::Blanks)
        .required(QStringLiteral("请输入供应商名称！"));
    // A structured binding splits the pair into the getter and setter that the box binding takes.
    const auto [startGet, startSet] = date(&Supplier::start);
    m_boxes.bind(Text3, startGet, startSet)
        .column(QStringLiteral("开始日期"))
        .trim(Trim::Blanks)
        .required(QStringLiteral("请输入开始日期！"))
        .date(dateFormatMessage());
    const auto [endGet, endSet] = date(&Supplier::end);
    m_boxes.bind(Text4, endGet, endSet).column(QStringLiteral("结束日期")).trim(Trim::Blanks).date(dateFormatMessage());
    // The combo has no getter: selectCategory does the showing, and an empty selection stores a
    // null category.
    m_boxes
        .bind(Combo1, {},
              [](Supplier& s, const QVariant& v) { s.category = v.isNull() ? QString() : v.toString(); })
        .shownBy([this](const Supplier& s) { selectCategory(s.category); },
                 [this] { selectCategory(QString()); });
    m_boxes.bind(Text5, &Supplier::remark).column(QStringLiteral("备注")).trim(Trim::Blanks);
    setUpEditor();

    shell::onClick(Check1, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command14, this, [this] { Command14_Click(); });
}

void SupplierListPanel::join(QWidget* host, SupplierContext& shown)
{
    shell::Panel::join(host);
    m_shown = &shown;
    // A supplier loaded from the list carries what was read with it (a
    // failure leaves the other tabs empty); one saved here only its code and name.
    m_editor.publishTo<SupplierShown>(shown, [](const Supplier& s, shell::Published how) {
        // A chosen supplier also reads its tab records. If that read fails, nothing is assigned
        // and the optional returned stays empty.
        std::optional<SupplierShown> shown;
        if (how != shell::Published::Chosen)
            shown = SupplierShown{s, std::nullopt};
        else
            shell::guarded([&] { shown = SupplierShown{s, SupplierTabRecords::of(s.code)}; },
                           shell::ErrorBox::descriptionOnly());
        return shown;
    });
}

void SupplierListPanel::setUpEditor()
{
    m_grid.numberColumn(ColNo)
        .column(ColCode, [](const Supplier& s) { return s.code; })
        .column(ColName, [](const Supplier& s) { return s.name; })
        .column(ColCategory, [this](const Supplier& s) {
            // A supplier saved here with no category shows a blank cell instead of categoryText's
            // result.
            return s.category.isEmpty() && m_savedHere.contains(s.id) ? QString() : s.categoryText();
        })
        .column(ColStart, [](const Supplier& s) { return s.start; })
        .column(ColEnd, [](const Supplier& s) { return s.end; })
        .column(ColRemark, [](const Supplier& s) { return s.remark; })
        .column(ColId, [](const Supplier& s) { return s.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1);
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        // A stored supplier's code never changes; a new one is typed.
        Text1->setEnabled(!shown);
        if (m_shown)
            m_shown->setEntering(mode == Mode::Add);
    };
    m_editor.show = [this](const Supplier&) { Text2->setFocus(); };
    // Saving is refused for a kept supplier already ended by today; this check never blocks adding
    // a new one.
    m_editor.addCheck({[this] {
                           const std::optional<Supplier>& kept = m_editor.kept();
                           return m_editor.adding() || !kept || !kept->endedBy(platform::todayText());
                       },
                       QStringLiteral("供应商已终止！"), nullptr});
    m_editor.insert = [this](const Supplier& e) {
        const Supplier stored = SupplierRecords::insert(e);
        // The ID goes into m_savedHere so the category column treats the row as written here.
        m_savedHere.insert(stored.id);
        return stored;
    };
    m_editor.update = [this](const Supplier& e, const Supplier& asRead) {
        const Supplier stored = SupplierRecords::update(e, asRead);
        m_savedHere.insert(stored.id);
        return stored;
    };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().refuse(QStringLiteral("供应商编号已存在，请重新输入！"), Text1);
    };
    // The list is not read again after a save: a new supplier's row is
    // appended, the kept supplier's row (if listed) shows it as stored.
    m_editor.readAgainOnConflict = [this] { readListAgain(); };
    m_editor.written = [this](const std::optional<Supplier>& saved) {
        // Only the saved row's columns are widened; a supplier not in the grid is left alone.
        const int row = saved ? m_grid.rowOf(saved->id) : -1;
        if (row >= 0)
            m_grid.widenRowToText(row, ColCode, ColRemark);
    };
}

void SupplierListPanel::load()
{
    fill(SupplierRecords::Listed::Live);
}

void SupplierListPanel::获取供方类别()
{
    const QList<CategoryChoice> choices = SupplierCategoryRecords::choices();
    const QString chosen = Combo1->currentData().toString();
    Combo1->clear();
    bool chosenListed = false;
    for (const CategoryChoice& c : choices) {
        Combo1->addItem(c.text(), c.code);
        chosenListed = chosenListed || c.code == chosen;
    }
    // A category picked whose code has gone falls back to the stored one
    // (none for a new supplier).
    const std::optional<Supplier>& shown = m_editor.shown();
    // If the picked code has gone, the shown supplier's stored code is selected instead, and
    // selectCategory may add it as an unlisted entry.
    selectCategory(chosenListed ? chosen : shown ? shown->category : QString());
}

void SupplierListPanel::fill(SupplierRecords::Listed which)
{
    // A new listing forgets which suppliers were saved here.
    m_savedHere.clear();
    m_grid.setRecords(SupplierRecords::list(which, platform::todayText()));
    m_grid.widenToText(ColCode, ColRemark);
    // The return key is cleared first, so an empty list leaves none. Otherwise it becomes the last
    // row's key, which cancelling an add goes back to.
    m_editor.setReturnKey(QVariant());
    if (!m_grid.isEmpty()) {
        const int last = MSFlexGrid1->rows() - 1;
        MSFlexGrid1->setCurrent(last, ColCode);
        m_editor.setReturnKey(m_grid.keyOf(*m_grid.record(last)));
    }
}

void SupplierListPanel::readListAgain()
{
    fill(Check1->isChecked() ? SupplierRecords::Listed::Ended : SupplierRecords::Listed::Live);
}

void SupplierListPanel::Check1_Click()
{
    shell::guarded([this] { readListAgain(); }, shell::ErrorBox::descriptionOnly());
}

void SupplierListPanel::MSFlexGrid1_Click()
{
    loadSupplier(m_grid.currentRow());
}

void SupplierListPanel::loadSupplier(int row)
{
    // A row with no record clears the boxes and forgets the shown supplier.
    const Supplier* s = m_grid.record(row);
    if (!s) {
        clearBoxes();
        m_editor.forget();
        return;
    }
    const Supplier supplier = *s;
    // While adding, the supplier is shown without leaving add mode.
    if (m_editor.adding())
        m_editor.showKeepingMode(supplier);
    else
        m_editor.showRecord(supplier);
    m_grid.selectRow(m_grid.rowOf(supplier.id), ColNo);
}

void SupplierListPanel::selectCategory(const QString& code)
{
    int index = -1;
    // An empty code skips the search and leaves index at -1, which selects nothing.
    for (int i = 0; i < Combo1->count() && !code.isEmpty(); ++i) {
        if (Combo1->itemData(i).toString() == code) {
            index = i;
            break;
        }
    }
    // If the code already has the unlisted entry, that entry is selected as it is, not rebuilt.
    if (index >= 0 && Combo1->itemData(index, kUnlistedRole).toBool()) {
        Combo1->setCurrentIndex(index);
        return;
    }
    // Any earlier unlisted entry is removed before a new one is added, so this method leaves at
    // most one in the box.
    dropUnlistedCategory();
    if (index < 0 && !code.isEmpty()) {
        // A code that no category holds gets a grey entry marked with kUnlistedRole, so the stored
        // value stays visible and selectable.
        Combo1->addItem(code + QStringLiteral(" （不在类别中）"), code);
        index = Combo1->count() - 1;
        Combo1->setItemData(index, true, kUnlistedRole);
        Combo1->setItemData(index, QColor(Qt::gray), Qt::ForegroundRole);
    }
    Combo1->setCurrentIndex(index);
}

void SupplierListPanel::dropUnlistedCategory()
{
    // The loop walks backwards so a removal does not shift indexes still to be checked.
    for (int i = Combo1->count() - 1; i >= 0; --i) {
        if (Combo1->itemData(i, kUnlistedRole).toBool())
            Combo1->removeItem(i);
    }
}

void SupplierListPanel::clearBoxes()
{
    m_boxes.clear();
}

// 新增 shows no supplier on any tab; 取消新增 loads the list's current one again.
void SupplierListPanel::Command1_Click()
{
    clearBoxes();
    // Cancelling returns to the supplier the return key names, or forgets the shown one if that
    // row has gone.
    if (m_editor.adding()) {
        m_editor.cancelAdd();
        const int row = m_grid.rowOf(m_editor.returnKey());
        if (row >= 0)
            loadSupplier(row);
        else
            m_editor.forget();
        return;
    }
    m_editor.startAdd(false);
    Text1->setFocus();
}

void SupplierListPanel::Command3_Click()
{
    shell::guarded([this] { m_editor.save(); }, shell::ErrorBox::descriptionOnly());
}

void SupplierListPanel::Command4_Click()
{
    // Nothing happens unless a supplier is kept.
    if (!m_editor.kept())
        return;
    const QString today = platform::todayText();
    // A supplier already ended by today is refused with a message and not written again.
    if (m_editor.kept()->endedBy(today)) {
        m_editor.boxes().say(QStringLiteral("供应商已终止！"));
        return;
    }
    // The kept supplier is copied as read, so terminate can check it is unchanged; on a conflict,
    // readAgainKeeping reloads the list.
    const Supplier asRead = *m_editor.kept();
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { readAgainKeeping(); };
    shell::guarded([&] {
        const Supplier now = SupplierRecords::terminate(asRead, today);
        // If the ended supplier is the one shown, the boxes show it; otherwise only the kept copy
        // changes.
        if (m_editor.shown() && m_editor.shown()->id == now.id)
            m_editor.setShown(now);
        else
            m_editor.keep(now);
        const int row = m_grid.rowOf(now.id);
        // Only the end-date column is widened for that row.
        if (row >= 0)
            m_grid.widenRowToText(row, ColEnd, ColEnd);
    }, shell::ErrorBox::descriptionOnly(), conflicts);
}

void SupplierListPanel::readAgainKeeping()
{
    // The kept ID is saved before the list is read again, because fill replaces every record.
    const QVariant key = m_editor.kept() ? QVariant(m_editor.kept()->id) : QVariant();
    readListAgain();
    const int row = m_grid.rowOf(key);
    if (row >= 0)
        loadSupplier(row);
    else
        m_editor.forget();
}

void SupplierListPanel::Command14_Click()
{
    shell::guarded([this] {
        // Its right edge at the button's left, its bottom well below the button.
        shell::HandOver handOver{categoryWindow(), {}, {}, {}};
        // The window's bottom-right corner sits at the button's left edge,
        // kCategoryWindowDropTwips below its top, converted to pixels.
        handOver.bottomRight = Command14->mapToGlobal(QPoint(0, shell::twipsToPixels(kCategoryWindowDropTwips)));
        shell::openDialog(handOver);
        // Combo1 is refilled after the dialog returns, so new or renamed categories appear in it.
        获取供方类别();
    }, shell::ErrorBox::descriptionOnly());
}

} // namespace suppliers
