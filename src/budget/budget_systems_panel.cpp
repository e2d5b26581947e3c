#include "budget/budget_systems_panel.h"

#include "budget/budget_data.h"
#include "budget/budget_lookup_records.h"
#include "budget/budget_plan_kit.h"
#include "budget/system_copy_records.h"
#include "organisation/department_records.h"
#include "shell/window_kit.h"
#include "platform/date_text.h"
#include "shell/current_user.h"
#include "shell/input_boxes.h"

#include <QComboBox>
#include <QDate>

#include <algorithm>

namespace budget {

namespace {

using Mode = shell::EditMode;

const QString kCategories = QStringLiteral("职能部门类别");
const QString kCategoryName = QStringLiteral("部门类别名称");

QString trimmed(const QLineEdit* box)
{
    return shell::trimBlanks(box->text());
}

} // namespace

BudgetSystemsPanel::BudgetSystemsPanel(QWidget* parent)
    : shell::Panel(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const ListedSystem& s) { return QVariant(s.id); }),
      m_boxes(BudgetSystemRecords::table()),
      m_editor(shell::WindowBoxes::prompts(shell::ErrorBox::descriptionOnly(shell::promptTitle())), m_boxes)
{
    Text1 = {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_, nullptr, Text1_6_, Text1_7_, Text1_8_, Text1_9_,
             Text1_10_};
    shell::setUpGrid(MSFlexGrid1,
                     QStringLiteral("<序 |<体系编号  |<体系名称         |<预算计划字       |<部门类别    |<预算类别   "
                                    "|预算控制 |<启用日期   |<终止日期  |<备注                   ||||"),
                     {.hiddenColumns = 2, .wholeRows = true});
    bindBoxes();
    clearFields();
    setUpEditor();

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command16, this, [this] { Command16_Click(); });
    shell::onClick(Command17, this, [this] { Command17_Click(); });
    shell::onClick(Command18, this, [this] { Command18_Click(); });
    shell::holdToColumn(Text1[7], BudgetSystemRecords::table(), BudgetSystemRecords::codeColumn(), shell::Trim::Blanks);
    shell::holdToColumn(Text1[6], BudgetSystemRecords::table(), BudgetSystemRecords::nameColumn(), shell::Trim::Blanks);
    shell::holdToColumn(Text1[8], BudgetSystemRecords::table(), QStringLiteral("预算计划字"), shell::Trim::Blanks);
}

void BudgetSystemsPanel::join(QWidget* host, shell::PanelContext<BudgetSystem>& shown, cmdlYSTX& data)
{
    // The tab reads again at the context's readAgain; it follows nothing else.
    shell::Panel::join(host, &shown);
    // A system just inserted is listed but not chosen.
    m_editor.publishTo<BudgetSystem>(shown, [](const ListedSystem& s, shell::Published how) {
        return how == shell::Published::Inserted ? std::nullopt : std::optional<BudgetSystem>(s);
    });
    m_data = &data;
}

void BudgetSystemsPanel::readAgain()
{
    m_editor.readAgainAfterConflict();
}

void BudgetSystemsPanel::bindBoxes()
{
    using shell::Trim;
    using E = BudgetSystemEdit;
    // While a new system is entered no system counts as shown (its ID 0), so
    // every stored one is another.
    m_boxes.bind(Text1[0], &E::code)
        .column(BudgetSystemRecords::codeColumn())
        .trim(Trim::Blanks)
        .required(QStringLiteral("请输入体系编号！"))
        .check([this] { return !m_data->IsExistByTYBH(trimmed(Text1[0]), CurrentSystemId()); },
               QStringLiteral("体系编号已存在，请重新输入！"));
    m_boxes.bind(Text1[1], &E::name)
        .column(BudgetSystemRecords::nameColumn())
        .trim(Trim::Blanks)
        .required(QStringLiteral("请输入体系名称！"))
        .check([this] { return !m_data->IsExistByTYMC(trimmed(Text1[1]), CurrentSystemId()); },
               QStringLiteral("体系名称已存在，请重新输入！"));
    m_boxes.bind(Text1[4], &E::planWord).column(QStringLiteral("预算计划字")).trim(Trim::Blanks);
    // The category by its code: two categories may bear one name (one the
    // list lacks shows by its name: the window's own show).
    m_boxes
        .bind(Combo1, {}, [this](E& s, const QVariant& text) { s.categoryCode = categoryChosen(text.toString()); })
        .shownBy([this](const E& s) { Combo1->setCurrentIndex(s.categoryCode.isEmpty() ? -1 : Combo1->findData(s.categoryCode)); },
                 [this] { Combo1->setCurrentIndex(-1); });
    // A stored type or control that is none of the list's shows as typed
    // text, and a save keeps it.
    m_boxes.bind(Combo2, &E::budgetType)
        .column(QStringLiteral("预算类型"))
        .named(QStringLiteral("预算类别"))
        .shownBy([this](const E& s) { plan::showStored(Combo2, s.budgetType); },
                 [this] { Combo2->setCurrentIndex(-1); });
    m_boxes.bind(Combo12, &E::control)
        .column(QStringLiteral("预算控制"))
        .named(QStringLiteral("预算控制类型"))
        .shownBy([this](const E& s) { plan::showStored(Combo12, s.control); },
                 [this] { Combo12->setCurrentIndex(-1); });
    m_boxes.bind(Text1[2], &E::startDate).trim(Trim::Blanks).date(QStringLiteral("请输入日期格式！"));
    m_boxes.bind(Text1[3], &E::remark).column(QStringLiteral("备注")).trim(Trim::Blanks);
}

void BudgetSystemsPanel::setUpEditor()
{
    const auto text = [](QString ListedSystem::*field) {
        return [field](const ListedSystem& s) { return QVariant(s.*field); };
    };
    m_grid.numberColumn(SysNo)
        .column(SysCode, text(&BudgetSystem::code))
        .column(SysName, text(&BudgetSystem::name))
        .column(SysPlanWord, text(&BudgetSystem::planWord))
        .column(SysCategory, text(&BudgetSystem::categoryName))
        .column(SysType, text(&BudgetSystem::budgetType))
        .column(SysControl, text(&BudgetSystem::control))
        .column(SysStart, text(&BudgetSystem::startDate))
        .column(SysEnd, [](const ListedSystem& s) { return s.endTyped.value_or(s.endDate); })
        .column(SysRemark, text(&BudgetSystem::remark))
        .column(SysProfitFormula, text(&BudgetSystem::profitFormula))
        .column(SysProfitSubject, text(&BudgetSystem::profitSubject))
        .column(SysParallel, [](const ListedSystem& s) { return s.parallelApproval ? QStringLiteral("1") : QStringLiteral("0"); })
        .column(SysId, [](const ListedSystem& s) { return s.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1);
    m_editor.editOf = [](const ListedSystem& s) {
        return BudgetSystemEdit{s.code, s.name, s.categoryCode, s.budgetType, s.control, s.startDate, s.remark, s.planWord};
    };
    // Only 终止体系 reads the end date, as typed; emptying the fields leaves it.
    m_editor.show = [this](const ListedSystem& s) {
        if (Combo1->currentIndex() < 0)
            Combo1->setEditText(s.categoryName);
        shell::showText(Text1[10], s.endTyped.value_or(s.endDate));
    };
    // A new system starts today unless a day is given; a change writes the box as it stands.
    m_editor.readOwn = [this](BudgetSystemEdit& e) {
        if (m_editor.adding() && e.startDate.isEmpty())
            e.startDate = Stamp::now().day();
        return true;
    };
    m_editor.insert = [this](const BudgetSystemEdit& e) { return listed(BudgetSystemRecords::add(e, Stamp::now())); };
    m_editor.update = [this](const BudgetSystemEdit& e, const ListedSystem& asRead) {
        ListedSystem now = listed(BudgetSystemRecords::update(e, asRead, Stamp::now()));
        // 修改 leaves the end date, and the way it shows, alone.
        now.endTyped = asRead.endTyped;
        return now;
    };
    m_editor.remove = [](const ListedSystem& asRead) { BudgetSystemRecords::remove(asRead); };
    m_editor.duplicate = [this](const QString& column) {
        if (column == BudgetSystemRecords::nameColumn())
            m_editor.boxes().refuse(QStringLiteral("体系名称已存在，请重新输入！"), Text1[1]);
        else
            m_editor.boxes().refuse(QStringLiteral("体系编号已存在，请重新输入！"), Text1[0]);
    };
    // The system is shown again as it now stands, on every tab; one no
    // longer listed is no longer chosen, here or on any tab.
    m_editor.readAgainOnConflict = [this] { LoadSystemList(Check1->isChecked()); };
    m_editor.written = [this](const std::optional<ListedSystem>& now) {
        if (!now)
            return;
        m_grid.widenRowToText(m_grid.rowOf(QVariant(now->id)), SysCode, SysRemark);
        if (m_editor.shownJustInserted()) {
            // The new system is listed but not chosen until its row is clicked.
            m_editor.forget();
            clearFields();
        }
    };
    m_editor.removed = [this](const ListedSystem&) {
        if (m_grid.currentRow() >= 0)
            MSFlexGrid1->setCurrent(m_grid.currentRow(), 0);
        clearFields();
    };
}

void BudgetSystemsPanel::load()
{
    LoadSystemList(false);
    QList<organisation::DepartmentCategory> categories;
    shell::guarded([&] {
        categories = organisation::DepartmentRecords::categories(false, organisation::CategoryOrder::Stored);
    }, m_editor.boxes().error);
    Combo1->clear();
    for (const organisation::DepartmentCategory& c : categories)
        Combo1->addItem(c.name, c.code);
    m_data->FillComboBoxFromSQL(Combo13, kCategories, kCategoryName, QStringLiteral("ID"));
    Combo1->setCurrentIndex(-1);
    Combo13->setCurrentIndex(-1);
}

qint64 BudgetSystemsPanel::CurrentSystemId() const
{
    return m_editor.shown() ? m_editor.shown()->id : 0;
}

void BudgetSystemsPanel::LoadSystemList(bool showAll)
{
    const platform::BusyCursor busy;
    // A failed read lists the systems read before it.
    QList<BudgetSystem> read;
    shell::guarded([&] { BudgetSystemRecords::listInto(read, showAll); }, m_editor.boxes().error);
    QList<ListedSystem> rows;
    rows.reserve(read.size());
    for (const BudgetSystem& s : read)
        rows.append(ListedSystem{s, std::nullopt});
    m_grid.setRecords(rows);
    m_grid.widenToText(SysNo, SysRemark);
}

void BudgetSystemsPanel::MSFlexGrid1_Click()
{
    const int row = m_grid.currentRow();
    const ListedSystem* s = m_grid.record(row);
    if (!s || s->code.isEmpty())
        return;
    m_editor.showRow(row);
}

void BudgetSystemsPanel::clearFields()
{
    m_boxes.clear();
}

QString BudgetSystemsPanel::categoryChosen(const QString& text) const
{
    const int index = Combo1->currentIndex();
    if (index >= 0 && Combo1->itemText(index) == text)
        return Combo1->itemData(index).toString();
    const int named = text.isEmpty() ? -1 : Combo1->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return named < 0 ? QString() : Combo1->itemData(named).toString();
}

ListedSystem BudgetSystemsPanel::listed(const BudgetSystem& stored) const
{
    ListedSystem s{stored, std::nullopt};
    // The list shows the category as it was chosen, also one that names no category.
    s.categoryName = Combo1->currentText();
    return s;
}

void BudgetSystemsPanel::Check1_Click()
{
    LoadSystemList(Check1->isChecked());
}

void BudgetSystemsPanel::Command1_Click()
{
    m_editor.toggleAdd();
    clearFields();
    Text1[0]->setFocus();
}

void BudgetSystemsPanel::Command3_Click()
{
    if (!m_editor.adding())
        return;
    m_editor.save();
}

void BudgetSystemsPanel::Command2_Click()
{
    if (CurrentSystemId() < 1)
        return;
    // A system the list leaves out (ended, while only live ones are listed)
    // is written but not listed again.
    m_editor.save();
}

void BudgetSystemsPanel::Command4_Click()
{
    if (CurrentSystemId() < 1)
        return;
    const QString typed = Text1[10]->text();
    QDate end;
    if (!typed.isEmpty()) {
        end = platform::dateFromText(typed);
        if (!end.isValid()) {
            m_editor.boxes().say(QStringLiteral("请输入合法终止日期"));
            Text1[10]->setFocus();
            Text1[10]->selectAll();
            return;
        }
    }
    const ListedSystem asRead = *m_editor.shown();
    shell::guarded([&] {
        ListedSystem now{BudgetSystemRecords::setEndDate(asRead, end, Stamp::now()), typed};
        now.categoryName = asRead.categoryName;
        m_editor.setShown(now);
    }, m_editor.boxes().error, m_editor.conflicts());
}

void BudgetSystemsPanel::Command5_Click()
{
    if (CurrentSystemId() < 1)
        return;
    m_editor.removeShown();
}

void BudgetSystemsPanel::Command16_Click()
{
    if (CurrentSystemId() > 0) {
        showCopyPanel(true);
        Text1[7]->setFocus();
    }
}

void BudgetSystemsPanel::Command18_Click()
{
    showCopyPanel(false);
}

void BudgetSystemsPanel::showCopyPanel(bool shown)
{
    if (shown == !Frame10->isHidden())
        return;
    if (!shown) {
        Frame10->hide();
        MSFlexGrid1->resize(MSFlexGrid1->width(), m_listHeight);
        return;
    }
    m_listHeight = MSFlexGrid1->height();
    constexpr int gap = 4;
    MSFlexGrid1->resize(MSFlexGrid1->width(), Frame10->y() - gap - MSFlexGrid1->y());
    Frame10->show();
    Frame10->raise();
    // The system copied stays in sight above the panel.
    const int row = MSFlexGrid1->row();
    if (row >= MSFlexGrid1->fixedRows())
        MSFlexGrid1->scrollTo(MSFlexGrid1->model()->index(row, std::max(MSFlexGrid1->col(), 0)));
}

void BudgetSystemsPanel::Command17_Click()
{
    const qint64 source = CurrentSystemId();
    if (source <= 0)
        return;
    const shell::WindowBoxes programTitle =
        shell::WindowBoxes::with(platform::Icon::Information, platform::Icon::Question, shell::ErrorBox::descriptionOnly());
    const shell::WindowBoxes& own = m_editor.boxes();
    SystemCopy c;
    c.code = trimmed(Text1[7]);
    c.name = trimmed(Text1[6]);
    c.planWord = trimmed(Text1[8]);
    const QString category = shell::trimBlanks(Combo13->currentText());
    // Each refusal, in order; an existence test that fails answers "exists".
    if (c.code.isEmpty())
        return void(programTitle.refuse(QStringLiteral("请输入体系编号！"), Text1[7]));
    if (m_data->IsExistByTYBH(c.code, 0))
        return void(own.refuse(QStringLiteral("体系编号已存在，请重新输入！"), Text1[7]));
    if (c.name.isEmpty())
        return void(programTitle.refuse(QStringLiteral("请输入体系名称！"), Text1[6]));
    if (m_data->IsExistByTYMC(c.name, 0))
        return void(own.refuse(QStringLiteral("体系名称已存在，请重新输入！"), Text1[6]));
    if (c.planWord.isEmpty())
        return void(programTitle.refuse(QStringLiteral("请输入预算计划字！"), Text1[8]));
    if (category.isEmpty())
        return void(programTitle.refuse(QStringLiteral("请选择部门类别！"), Combo13));
    // The start date as 新增 reads it, stored as YYYY-MM-DD.
    const QString start = trimmed(Text1[9]);
    if (!platform::isDateText(start))
        return void(programTitle.refuse(QStringLiteral("请输入日期格式！"), Text1[9]));
    showCopyPanel(false);
    // The entry chosen by its code (two categories may bear one name); a
    // typed name is looked up.
    const int chosen = Combo13->currentIndex();
    c.categoryCode = chosen >= 0 && Combo13->itemText(chosen) == Combo13->currentText()
                         ? Combo13->itemData(chosen).toString()
                         : m_data->GetNumByName(kCategories, kCategoryName, Combo13->currentText(),
                                                QStringLiteral("部门类别代号"));
    c.budgetType = shell::trimBlanks(Combo2->currentText());
    c.control = shell::trimBlanks(Combo12->currentText());
    c.remark = trimmed(Text1[3]);
    c.startDate = start;
    shell::guarded([&] {
        // The items as stored: the source's live ones by their saved 序, not
        // an order ↑/↓ gave the items list and 保存序号 has not stored; the
        // copied formulas name items by those stored positions.
        const QList<BudgetItem> items = BudgetItemRecords::liveOfSystem(source);
        BudgetSystem copied = SystemCopyRecords::copy(source, c, items, Stamp::now());
        // The category as chosen, as the tab's own writes list it.
        copied.categoryName = Combo13->currentText();
        ListedSystem row;
        static_cast<BudgetSystem&>(row) = copied;
        // Listed at the bottom and shown, on every tab: the row highlighted
        // is the system the fields show and 修改 writes.
        const int r = m_grid.append(row);
        m_grid.widenRowToText(r, SysNo, SysEnd);
        m_grid.grid()->setCurrent(r, SysName);
        m_editor.showRow(r);
    }, programTitle.error);
}

} // namespace budget
