#include "suppliers/supplier_list_panel.h"

#include "platform/date_text.h"
#include "shell/hand_over.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

namespace suppliers {

namespace {

using namespace supplier_register;
using Mode = shell::EditMode;
using shell::Trim;

const QString kListFormat = QStringLiteral("<序 |<供应商编号|<供应商名称            |<类别                |"
                                           "<开始日期        |<结束日期       |<备注             |");
constexpr int kNameRole = Qt::UserRole + 1;
// The category window's bottom edge below the top of its button.
constexpr int kCategoryWindowDropTwips = 6700;

} // namespace

SupplierListPanel::SupplierListPanel(QWidget* parent)
    : shell::Panel(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const Supplier& s) { return QVariant(s.id); }),
      m_editor(boxes())
{
    shell::setUpGrid(MSFlexGrid1, kListFormat, {.hiddenColumns = 1, .wholeRows = true});
    const QString& table = SupplierRecords::table();
    shell::holdToColumn(Text1, table, SupplierRecords::codeColumn(), Trim::Blanks);
    shell::holdToColumn(Text2, table, QStringLiteral("供应商名称"), Trim::Blanks);
    shell::holdToColumn(Text3, table, QStringLiteral("开始日期"), Trim::Blanks);
    shell::holdToColumn(Text4, table, QStringLiteral("结束日期"), Trim::Blanks);
    shell::holdToColumn(Text5, table, QStringLiteral("备注"), Trim::Blanks);
    setUpEditor();

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
}

void SupplierListPanel::join(QWidget* host, SupplierContext& shown)
{
    shell::Panel::join(host);
    m_shown = &shown;
    // A supplier loaded from the list carries what was read with it (a
    // failure leaves the other tabs empty); one saved here only its code and name.
    m_editor.publishTo<SupplierShown>(shown, [](const Supplier& s, shell::Published how) {
        std::optional<SupplierShown> shown;
        if (how != shell::Published::Chosen)
            shown = SupplierShown{s, std::nullopt};
        else
            shell::guarded([&] { shown = SupplierShown{s, SupplierTabRecords::of(s.code)}; }, errorBox());
        return shown;
    });
}

void SupplierListPanel::setUpEditor()
{
    m_grid.numberColumn(ColNo)
        .column(ColCode, [](const Supplier& s) { return s.code; })
        .column(ColName, [](const Supplier& s) { return s.name; })
        .column(ColCategory, [](const Supplier& s) { return s.categoryText(); })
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
    m_editor.show = [this](const Supplier& s) { show(s); };
    m_editor.setChecks({
        {[this] { return !trimmed(Text1->text()).isEmpty(); }, QStringLiteral("请输入供应商编号！"), Text1},
        // Ended suppliers keep their codes.
        {[this] { return !m_editor.adding() || !SupplierRecords::codeTaken(trimmed(Text1->text())); },
         QStringLiteral("供应商编号已存在，请重新输入！"), Text1},
        {[this] { return !trimmed(Text2->text()).isEmpty(); }, QStringLiteral("请输入供应商名称！"), Text2},
        {[this] { return !trimmed(Text3->text()).isEmpty(); }, QStringLiteral("请输入开始日期！"), Text3},
        {[this] { return platform::isDateText(Text3->text()); }, dateFormatMessage(), Text3},
        {[this] { return isDateOrEmpty(Text4->text()); }, dateFormatMessage(), Text4},
    });
    m_editor.read = [this] { return read(); };
    m_editor.insert = [](const Supplier& e) { return SupplierRecords::insert(e); };
    m_editor.update = [](const Supplier& e, const Supplier& asRead) { return SupplierRecords::update(e, asRead); };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().refuse(QStringLiteral("供应商编号已存在，请重新输入！"), Text1);
    };
    // The list is not read again after a save: a new supplier's row is
    // appended, the kept supplier's row (if listed) shows it as stored.
    m_editor.reread = [this] { refill(); };
    m_editor.written = [this](const std::optional<Supplier>& saved) {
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
    Combo1->clear();
    for (const CategoryChoice& c : SupplierRecords::categoryChoices()) {
        Combo1->addItem(c.text(), c.code);
        Combo1->setItemData(Combo1->count() - 1, c.name, kNameRole);
    }
    Combo1->setCurrentIndex(-1);
}

void SupplierListPanel::fill(SupplierRecords::Listed which)
{
    m_grid.setRecords(SupplierRecords::list(which, platform::todayText()));
    m_grid.widenToText(ColCode, ColRemark);
    m_editor.setReturnKey(QVariant());
    if (!m_grid.isEmpty()) {
        const int last = MSFlexGrid1->rows() - 1;
        MSFlexGrid1->setCurrent(last, ColCode);
        m_editor.setReturnKey(m_grid.keyOf(*m_grid.record(last)));
    }
}

void SupplierListPanel::refill()
{
    fill(Check1->isChecked() ? SupplierRecords::Listed::Ended : SupplierRecords::Listed::Live);
}

void SupplierListPanel::Check1_Click()
{
    shell::guarded([this] { refill(); }, errorBox());
}

void SupplierListPanel::MSFlexGrid1_Click()
{
    loadSupplier(m_grid.currentRow());
}

void SupplierListPanel::loadSupplier(int row)
{
    const Supplier* s = m_grid.record(row);
    if (!s) {
        clearBoxes();
        m_editor.forget();
        return;
    }
    const Supplier supplier = *s;
    if (m_editor.adding())
        m_editor.showKeepingMode(supplier);
    else
        m_editor.showRecord(supplier);
    m_grid.selectRow(m_grid.rowOf(supplier.id), ColNo);
}

void SupplierListPanel::show(const Supplier& s)
{
    Text1->setText(s.code);
    Text2->setText(s.name);
    Text3->setText(s.start);
    Text4->setText(s.end);
    Text5->setPlainText(s.remark);
    selectCategory(s.category);
    Text2->setFocus();
}

void SupplierListPanel::selectCategory(const QString& code)
{
    Combo1->setCurrentIndex(code.isEmpty() ? -1 : Combo1->findData(code, Qt::UserRole, Qt::MatchExactly));
}

void SupplierListPanel::clearBoxes()
{
    for (QLineEdit* box : {Text1, Text2, Text3, Text4})
        box->clear();
    Text5->clear();
    Combo1->setCurrentIndex(-1);
}

// 新增 shows no supplier on any tab; 取消新增 loads the list's current one again.
void SupplierListPanel::Command1_Click()
{
    clearBoxes();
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

std::optional<Supplier> SupplierListPanel::read()
{
    const std::optional<Supplier>& kept = m_editor.kept();
    if (!m_editor.adding() && kept && kept->endedBy(platform::todayText())) {
        m_editor.boxes().say(QStringLiteral("供应商已终止！"));
        return std::nullopt;
    }
    Supplier e;
    e.code = trimmed(Text1->text());
    e.name = trimmed(Text2->text());
    if (Combo1->currentIndex() >= 0) {
        e.category = Combo1->currentData().toString();
        e.categoryName = Combo1->currentData(kNameRole).toString();
    }
    e.start = platform::normalDateText(Text3->text()).value_or(QString());
    e.end = platform::normalDateText(Text4->text()).value_or(QString());
    e.remark = trimmed(Text5->toPlainText());
    return e;
}

void SupplierListPanel::Command3_Click()
{
    shell::guarded([this] { m_editor.save(); }, errorBox());
}

void SupplierListPanel::Command4_Click()
{
    if (!m_editor.kept())
        return;
    const QString today = platform::todayText();
    if (m_editor.kept()->endedBy(today)) {
        m_editor.boxes().say(QStringLiteral("供应商已终止！"));
        return;
    }
    const Supplier asRead = *m_editor.kept();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadKept(); };
    shell::guarded([&] {
        const Supplier now = SupplierRecords::terminate(asRead, today);
        if (m_editor.shown() && m_editor.shown()->id == now.id)
            m_editor.setShown(now);
        else
            m_editor.keep(now);
        const int row = m_grid.rowOf(now.id);
        if (row >= 0)
            m_grid.widenRowToText(row, ColEnd, ColEnd);
    }, errorBox(), conflicts);
}

void SupplierListPanel::reloadKept()
{
    const QVariant key = m_editor.kept() ? QVariant(m_editor.kept()->id) : QVariant();
    refill();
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
        handOver.bottomRight = Command14->mapToGlobal(QPoint(0, shell::twipsToPixels(kCategoryWindowDropTwips)));
        shell::openDialog(handOver);
        获取供方类别();
    }, errorBox());
}

} // namespace suppliers
