#include "subjects/category_window.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_records.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace subjects {

namespace {

using platform::Icon;

// OK boxes and Yes/No questions: no icon, the program's title. Database
// failures leave the grid as it stands and the window usable.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::plain(shell::ErrorBox{shell::ErrorStyle::Standard, {}, Icon::Information, {}});
}

const QString kFormatA = QStringLiteral(
    "序   |<科目类别                                                          |<税额科目          "
    "                                           |^对应科目   |^处理   |^处理   ");
const QString kFormatB = QStringLiteral(
    "序  |<科目编号               |<科目名称                           |^处理  ");
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);

const QString kSet = QStringLiteral("设置");
const QString kSave = QStringLiteral("保存");
const QString kTerminate = QStringLiteral("终止");
const QString kEnable = QStringLiteral("启用");
const QString kDelete = QStringLiteral("删除");

const QString kTaxTag = QStringLiteral("科目类别设置(税额)");
const QString kSubjectTag = QStringLiteral("科目类别设置");

CategoryRow rowOf(const ExpenseCategory& c)
{
    return CategoryRow{CategoryRow::read(c), c.taxCode + QLatin1Char(' ') + c.taxName};
}

QVariant keyOf(qint64 id)
{
    // The entry row, not stored yet, has no key.
    return id != 0 ? QVariant(id) : QVariant();
}

} // namespace

frm会计科目类别设置::frm会计科目类别设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_boxes(boxes()),
      m_categories((setupUi(this), MSFlexGrid1), [](const CategoryRow& c) { return keyOf(c.stored() ? c.asRead->id : 0); }),
      m_links(MSFlexGrid2, [](const LinkRow& l) { return keyOf(l.id); })
{
    setObjectName(windowName());

    shell::setUpGrid(MSFlexGrid1, kFormatA, {.widths = {40, 250, 250, 72, 60, 60}, .trimHeadings = true});
    shell::setUpGrid(MSFlexGrid2, kFormatB, {.widths = {30, 110, 160, 50}, .trimHeadings = true});
    Picture1->hide();
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image1->installEventFilter(this);

    // What each cell shows of its row; the action words follow whether the
    // row is stored. The tax cell carries the subject's code as its key.
    platform::RecordColumn<CategoryRow> name;
    name.col = ColName;
    name.value = [](const CategoryRow& c) { return c.now.name; };
    name.edit = [](CategoryRow& c, const QString& text) { c.now.name = text; };
    platform::RecordColumn<CategoryRow> tax;
    tax.col = ColTax;
    tax.value = [](const CategoryRow& c) { return c.taxText; };
    tax.key = [](const CategoryRow& c) { return c.now.taxCode; };
    m_categories.numberColumn(ColNo, [](const CategoryRow& c) { return c.numbered; })
        .column(name)
        .column(tax)
        .column(ColLinks, [](const CategoryRow& c) { return c.stored() ? kSet : QString(); })
        .column(ColSave, [](const CategoryRow&) { return kSave; })
        .column(ColState, [](const CategoryRow& c) {
            if (!c.stored())
                return QString();
            return c.asRead->terminated ? kEnable : kTerminate;
        });
    m_links.numberColumn(LinkNo, [](const LinkRow& l) { return l.numbered; })
        .column(LinkCode, [](const LinkRow& l) { return l.code; })
        .column(LinkName, [](const LinkRow& l) { return l.name; })
        .column(LinkAction, [](const LinkRow& l) { return l.id != 0 ? kDelete : kSave; });

    // The name is edited in its cell; a blue-tinted box as the design has it.
    MSFlexGrid1->setStyleSheet(QStringLiteral(
        "QLineEdit#Text1 { background: rgb(233, 241, 254); border: 1px solid #7a9cd3; }"));
    MSFlexGrid1->setTextEditor(ColName, QStringLiteral("Text1"),
                               [this](int r) { m_categories.cellEdited(r, ColName); }, {},
                               [](QLineEdit* box) {
                                   shell::holdToColumn(box, QStringLiteral("科目类别"), QStringLiteral("类别"));
                               });
    MSFlexGrid1->setButtonEditor(ColTax, QStringLiteral("Command2"), QStringLiteral("选择税额科目"),
                                 [this](int) { Command2_Click(); });
    MSFlexGrid1->setActionColumn(ColLinks, {{kSet, kBlue}}, [this](int r, const QString&) { openPanel(r); });
    MSFlexGrid1->setActionColumn(ColSave, {}, [this](int r, const QString&) { saveCategory(r); });
    MSFlexGrid1->setActionColumn(ColState, {{kTerminate, kRed}, {kEnable, kGreen}},
                                 [this](int r, const QString& word) {
                                     if (word == kTerminate)
                                         setTerminated(r, true);
                                     else if (word == kEnable)
                                         setTerminated(r, false);
                                 });
    // Subjects are picked for the blank row only.
    MSFlexGrid2->setButtonEditor(LinkName, QStringLiteral("Command1"), QStringLiteral("选择科目"),
                                 [this](int) { Command1_Click(); },
                                 [this](int r) { return r == MSFlexGrid2->rows() - 1; });
    MSFlexGrid2->setActionColumn(LinkAction, {{kDelete, kRed}}, [this](int r, const QString& word) {
        if (word == kSave)
            saveLink(r);
        else
            deleteLink(r);
    });

    StatusBar1->setPanels({{shell::StatusPanels::Text, QStringLiteral("部门"), 1},
                           {shell::StatusPanels::Text, QStringLiteral("岗位"), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});

    shell::onClick(Check1, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
}

void frm会计科目类别设置::onLoad()
{
    MSFlexGrid1->setSpan(0, ColSave, 1, 2); // the two 处理 headings as one
    科目类别列表();
}

// ---------------------------------------------------------------------------
// Category grid

void frm会计科目类别设置::科目类别列表()
{
    // A failed read leaves the grid as it was, with its one entry row.
    const bool read = shell::guarded([this] {
        CategoryRecords::reconnect();
        QList<CategoryRow> rows;
        for (const ExpenseCategory& c : CategoryRecords::list(Check1->isChecked()))
            rows.append(rowOf(c));
        const platform::FlexGrid::Batch batch(MSFlexGrid1);
        m_categories.setRecords(std::move(rows));
        // Listed rows show 保存 in blue; the blank row's stays plain.
        for (int r = m_categories.firstRow(); r < MSFlexGrid1->rows(); ++r)
            MSFlexGrid1->setCellForeground(r, ColSave, kBlue);
    }, m_boxes.error);
    if (read || m_categories.isEmpty())
        addBlankCategoryRow(true);
}

void frm会计科目类别设置::addBlankCategoryRow(bool numbered)
{
    CategoryRow entry;
    entry.numbered = numbered;
    const int r = m_categories.append(entry);
    MSFlexGrid1->setCurrent(r, ColName);
    MSFlexGrid1_Click();
}

void frm会计科目类别设置::MSFlexGrid1_Click()
{
    Picture1->hide();
    MSFlexGrid1->activate(MSFlexGrid1->row(), MSFlexGrid1->col());
}

void frm会计科目类别设置::openPanel(int r)
{
    const CategoryRow* row = m_categories.record(r);
    if (!row)
        return;
    // The panel opens below the clicked row, kept inside the window.
    const QRect cell = MSFlexGrid1->cellRect(r, ColName);
    const QPoint at = MSFlexGrid1->viewport()->mapTo(this, cell.bottomLeft());
    Picture1->move(qBound(0, at.x() + cell.width() / 3, width() - Picture1->width()),
                   qBound(0, at.y() + 2, height() - Picture1->height()));
    Picture1->show();
    Picture1->raise();
    // The name as it stands in the grid, saved or not.
    对应科目列表(row->now.name);
    Image1->setFrameShape(QFrame::NoFrame);
}

void frm会计科目类别设置::MSFlexGrid1_Scroll()
{
    Picture1->hide();
}

void frm会计科目类别设置::Command2_Click()
{
    MSFlexGrid1->closeActiveEditor();
    frm会计科目浏览::open(this, kTaxTag, frm会计科目浏览::ShowAs::Modeless);
}

void frm会计科目类别设置::subjectPicked(const QString& tag, const QString& code, const QString& name)
{
    if (tag == kTaxTag) {
        m_categories.change(m_categories.currentRow(), [&](CategoryRow& c) {
            c.now.taxCode = code;
            c.now.taxName = name;
            c.taxText = code.isEmpty() && name.isEmpty() ? QString() : code + QLatin1Char(' ') + name;
        });
    } else if (tag == kSubjectTag) {
        // A stored link keeps its subject: only the entry row takes one.
        const int r = m_links.currentRow();
        const CategorySubjectLink* link = m_links.record(r);
        if (link && link->id == 0) {
            m_links.change(r, [&](LinkRow& l) {
                l.code = code;
                l.name = name;
            });
        }
    }
}

void frm会计科目类别设置::保存类别()
{
    saveCategory(m_categories.currentRow());
}

void frm会计科目类别设置::saveCategory(int r)
{
    const CategoryRow* row = m_categories.record(r);
    if (!row)
        return;
    const CategoryRow shown = *row;
    if (shell::isBlank(shown.now.name)) {
        m_boxes.say(QStringLiteral("请输入类别"));
        return;
    }
    // Among the rows listed, the entry row at the end left out.
    const QString duplicate = shown.now.name + QStringLiteral("有重复，请输入新的类别");
    const QList<CategoryRow>& listed = m_categories.records();
    for (int i = 0; i < listed.size() - 1; ++i) {
        if (m_categories.firstRow() + i != r && listed.at(i).now.name == shown.now.name) {
            m_boxes.say(duplicate);
            return;
        }
    }
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { 科目类别列表(); };
    // Names are unique over the whole table, the terminated ones and those
    // not listed included; the records check that with the write.
    conflicts.duplicate = [this, duplicate](const QString&) { m_boxes.say(duplicate); };
    shell::guarded([&] {
        CategoryRecords::reconnect();
        const bool stored = shown.stored();
        // The category as stored guards the row's next write; the cells keep what was typed.
        const ExpenseCategory written =
            stored ? CategoryRecords::update(shown.asRead->id, shown.now.name, shown.now.taxCode, *shown.asRead).value()
                   : CategoryRecords::insert(shown.now.name, shown.now.taxCode);
        m_categories.change(r, [&](CategoryRow& c) { c.asRead = written; });
        if (stored)
            return;
        MSFlexGrid1->setCellForeground(r, ColSave, kBlue);
        // The entry row a save adds has no number until the next listing.
        addBlankCategoryRow(false);
    }, m_boxes.error, conflicts);
}

void frm会计科目类别设置::终止类别()
{
    setTerminated(m_categories.currentRow(), true);
}

void frm会计科目类别设置::启用类别()
{
    setTerminated(m_categories.currentRow(), false);
}

void frm会计科目类别设置::setTerminated(int r, bool terminated)
{
    const CategoryRow* row = m_categories.record(r);
    if (!row || !row->stored())
        return;
    const ExpenseCategory asRead = *row->asRead;
    const QString question = terminated
                                 ? QStringLiteral("确认要终止") + row->now.name + QStringLiteral("这个类别?")
                                 : QStringLiteral("确认要再次启用") + row->now.name + QStringLiteral("这个类别?");
    if (!m_boxes.ask(question))
        return;
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { 科目类别列表(); };
    shell::guarded([&] {
        CategoryRecords::reconnect();
        const ExpenseCategory stored = CategoryRecords::setTerminated(asRead, terminated);
        // The row stays listed until the next listing.
        m_categories.change(r, [&](CategoryRow& c) {
            c.asRead = stored;
            c.now.terminated = stored.terminated;
        });
    }, m_boxes.error, conflicts);
}

void frm会计科目类别设置::Check1_Click()
{
    科目类别列表();
}

// ---------------------------------------------------------------------------
// Subject panel

void frm会计科目类别设置::对应科目列表(const QString& name)
{
    shell::setPlainText(Label1, QStringLiteral("【") + name + QStringLiteral("】 ") + QStringLiteral("对应科目设置"));
    m_panelCategory = name;
    // Emptied first: a failed read must not leave another category's links
    // under this title, where 删除 would remove them.
    m_links.clear();
    shell::guarded([&] {
        CategoryRecords::reconnect();
        QList<LinkRow> rows;
        for (const CategorySubjectLink& l : CategoryRecords::links(name))
            rows.append(LinkRow{l});
        m_links.setRecords(std::move(rows));
    }, m_boxes.error);
    addBlankLinkRow(true);
}

void frm会计科目类别设置::addBlankLinkRow(bool numbered)
{
    LinkRow entry;
    entry.numbered = numbered;
    const int r = m_links.append(entry);
    MSFlexGrid2->setCurrent(r, LinkName);
    MSFlexGrid2_Click();
}

void frm会计科目类别设置::MSFlexGrid2_Click()
{
    const int r = m_links.currentRow();
    if (r < 0)
        return;
    if (MSFlexGrid2->col() == LinkAction) {
        MSFlexGrid2->activate(r, LinkAction);
        return;
    }
    // Anywhere else on the blank row: the subject cell with its picker.
    if (r == MSFlexGrid2->rows() - 1) {
        MSFlexGrid2->setCurrent(r, LinkName);
        MSFlexGrid2->openEditor(r, LinkName);
    }
}

void frm会计科目类别设置::deleteLink(int r)
{
    const CategorySubjectLink* row = m_links.record(r);
    if (!row || row->id == 0)
        return;
    const CategorySubjectLink link = *row;
    if (!m_boxes.ask(QStringLiteral("确认要删除 ") + link.code + QLatin1Char(' ') + link.name
                     + QStringLiteral(" 这个对应科目？")))
        return;
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { 对应科目列表(m_panelCategory); };
    shell::guarded([&] {
        CategoryRecords::reconnect();
        CategoryRecords::removeLink(link);
        m_links.remove(link.id);
        // The rows from the one deleted on show their positions again.
        for (int row = r; m_links.isDataRow(row); ++row)
            m_links.change(row, [](LinkRow& l) { l.numbered = true; });
        // With the last link gone only the blank row is left: its picker
        // waits on it at once, as after a fresh listing.
        if (m_links.count() == 1) {
            MSFlexGrid2->setCurrent(m_links.firstRow(), LinkName);
            MSFlexGrid2_Click();
        }
    }, m_boxes.error, conflicts);
}

void frm会计科目类别设置::Command1_Click()
{
    frm会计科目浏览::open(this, kSubjectTag, frm会计科目浏览::ShowAs::Modeless);
}

void frm会计科目类别设置::保存对应()
{
    saveLink(m_links.currentRow());
}

void frm会计科目类别设置::saveLink(int r)
{
    const CategorySubjectLink* row = m_links.record(r);
    if (!row)
        return;
    const CategorySubjectLink link = *row;
    if (link.code.isEmpty() || link.name.isEmpty()) {
        m_boxes.say(QStringLiteral("请选择科目"));
        return;
    }
    // Among the rows listed, the entry row at the end left out.
    const QList<LinkRow>& listed = m_links.records();
    for (int i = 0; i < listed.size() - 1; ++i) {
        if (m_links.firstRow() + i != r && listed.at(i).code == link.code) {
            m_boxes.say(link.code + QLatin1Char(' ') + link.name + QStringLiteral("已经存在"));
            return;
        }
    }
    shell::guarded([&] {
        CategoryRecords::reconnect();
        const qint64 id = CategoryRecords::addLink(m_panelCategory, link.code, link.name);
        // Stored now: the row offers 删除 like a loaded one.
        m_links.change(r, [&](LinkRow& l) {
            l.id = id;
            l.category = m_panelCategory;
        });
        addBlankLinkRow(false);
    }, m_boxes.error);
}

void frm会计科目类别设置::Image1_Click()
{
    Picture1->hide();
}

bool frm会计科目类别设置::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            Image1->setFrameShape(QFrame::Box);
        if (event->type() == QEvent::MouseButtonRelease)
            Image1_Click();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace subjects
