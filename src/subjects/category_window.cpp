#include "subjects/category_window.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_records.h"

#include <QEvent>
#include <QLineEdit>
#include <QStyle>

namespace subjects {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Database failures leave the grid as it stands and the window usable.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, {}, Icon::Information, {}};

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

bool askYesNo(const QString& text)
{
    return platform::ui().message(text, Buttons::YesNo) == Answer::Yes;
}

void okBox(const QString& text)
{
    platform::ui().message(text);
}

// The format string's blanks set the widths; the headings show without them.
void setUpGrid(platform::FlexGrid* grid, const QString& format, std::initializer_list<int> widths)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    grid->setRows(1);
    int c = 0;
    for (int w : widths) {
        grid->setColumnWidth(c, w);
        grid->setTextMatrix(0, c, grid->textMatrix(0, c).trimmed());
        ++c;
    }
}

} // namespace

frm会计科目类别设置::frm会计科目类别设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());

    setUpGrid(MSFlexGrid1, kFormatA, {40, 250, 250, 72, 60, 60});
    setUpGrid(MSFlexGrid2, kFormatB, {30, 110, 160, 50});
    Picture1->hide();
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image1->installEventFilter(this);

    // The name is edited in its cell; a blue-tinted box as the design has it.
    MSFlexGrid1->setStyleSheet(QStringLiteral(
        "QLineEdit#Text1 { background: rgb(233, 241, 254); border: 1px solid #7a9cd3; }"));
    MSFlexGrid1->setTextEditor(ColName, QStringLiteral("Text1"), {}, {}, [](QLineEdit* box) {
        shell::holdToColumn(box, QStringLiteral("科目类别"), QStringLiteral("类别"));
    });
    MSFlexGrid1->setButtonEditor(ColTax, QStringLiteral("Command2"), QStringLiteral("选择税额科目"),
                                 [this](int) { Command2_Click(); });
    MSFlexGrid1->setActionColumn(ColLinks, {{kSet, kBlue}}, [this](int r, const QString&) { openPanel(r); });
    MSFlexGrid1->setActionColumn(ColSave, {}, [this](int, const QString&) { 保存类别(); });
    MSFlexGrid1->setActionColumn(ColState, {{kTerminate, kRed}, {kEnable, kGreen}},
                                 [this](int, const QString& word) {
                                     if (word == kTerminate)
                                         终止类别();
                                     else if (word == kEnable)
                                         启用类别();
                                 });
    // Subjects are picked for the blank row only.
    MSFlexGrid2->setButtonEditor(LinkName, QStringLiteral("Command1"), QStringLiteral("选择科目"),
                                 [this](int) { Command1_Click(); },
                                 [this](int r) { return r == MSFlexGrid2->rows() - 1; });
    MSFlexGrid2->setActionColumn(LinkAction, {{kDelete, kRed}}, [this](int r, const QString& word) {
        if (word == kSave)
            保存对应();
        else
            deleteLink(r);
    });

    StatusBar1->setPanels({{shell::StatusPanels::Text, QStringLiteral("部门"), 1},
                           {shell::StatusPanels::Text, QStringLiteral("岗位"), 1},
                           {shell::StatusPanels::Date, QString(), 0},
                           {shell::StatusPanels::Time, QString(), 0}});

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
}

void frm会计科目类别设置::onLoad()
{
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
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
        const QList<ExpenseCategory> rows = CategoryRecords::list(Check1->isChecked());
        QList<QVariantList> cells;
        QVariantList ids;
        cells.reserve(rows.size());
        ids.reserve(rows.size());
        m_listed.clear();
        for (const ExpenseCategory& c : rows) {
            cells.append(QVariantList{QString::number(cells.size() + 1), c.name,
                          c.taxCode + QLatin1Char(' ') + c.taxName, kSet, kSave,
                          c.terminated ? kEnable : kTerminate});
            ids.append(c.id);
            m_listed.insert(c.id, c);
        }
        MSFlexGrid1->setDataRows(std::move(cells), ids);
        // Listed rows show 保存 in blue; the blank row's stays plain. The tax
        // cell carries its subject's code, as the picker leaves it.
        for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
            MSFlexGrid1->setCellForeground(r, ColSave, kBlue);
            MSFlexGrid1->setCellKey(r, ColTax, rows.at(r - 1).taxCode);
        }
    }, kErrorBox);
    if (read || MSFlexGrid1->rows() == MSFlexGrid1->fixedRows())
        addBlankCategoryRow(true);
}

void frm会计科目类别设置::addBlankCategoryRow(bool numbered)
{
    const int r = MSFlexGrid1->addRow();
    if (numbered)
        MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
    MSFlexGrid1->setTextMatrix(r, ColSave, kSave);
    MSFlexGrid1->setRowData(r, 0);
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
    // The panel opens below the clicked row, kept inside the window.
    const QRect cell = MSFlexGrid1->cellRect(r, ColName);
    const QPoint at = MSFlexGrid1->viewport()->mapTo(this, cell.bottomLeft());
    Picture1->move(qBound(0, at.x() + cell.width() / 3, width() - Picture1->width()),
                   qBound(0, at.y() + 2, height() - Picture1->height()));
    Picture1->show();
    Picture1->raise();
    // The name as it stands in the grid, saved or not.
    对应科目列表(MSFlexGrid1->textMatrix(r, ColName));
    Image1->setFrameShape(QFrame::NoFrame);
}

void frm会计科目类别设置::MSFlexGrid1_Scroll()
{
    Picture1->hide();
}

void frm会计科目类别设置::Command2_Click()
{
    MSFlexGrid1->closeActiveEditor();
    frm会计科目浏览::open(this, QStringLiteral("科目类别设置(税额)"),
                          frm会计科目浏览::ShowAs::Modeless);
}

void frm会计科目类别设置::保存类别()
{
    const int r = MSFlexGrid1->row();
    if (r < MSFlexGrid1->fixedRows())
        return;
    const QString name = MSFlexGrid1->textMatrix(r, ColName);
    if (name.trimmed().isEmpty()) {
        okBox(QStringLiteral("请输入类别"));
        return;
    }
    const QString duplicate = name + QStringLiteral("有重复，请输入新的类别");
    for (int i = 1; i <= MSFlexGrid1->rows() - 2; ++i) {
        if (i != r && MSFlexGrid1->textMatrix(i, ColName) == name) {
            okBox(duplicate);
            return;
        }
    }
    const QString taxCode = MSFlexGrid1->cellKey(r, ColTax).toString();
    const qint64 id = MSFlexGrid1->rowData(r).toLongLong();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { 科目类别列表(); };
    // Names are unique over the whole table, the terminated ones and those
    // not listed included; the records check that with the write.
    conflicts.duplicate = [duplicate](const QString&) { okBox(duplicate); };
    shell::guarded([&] {
        CategoryRecords::reconnect();
        if (id != 0) {
            CategoryRecords::update(id, name, taxCode, m_listed.value(id));
            m_listed[id].name = name;
            m_listed[id].taxCode = taxCode;
            return;
        }
        const qint64 newId = CategoryRecords::insert(name, taxCode);
        m_listed.insert(newId, ExpenseCategory{newId, name, taxCode, {}, false});
        MSFlexGrid1->setRowData(r, newId);
        MSFlexGrid1->setTextMatrix(r, ColLinks, kSet);
        MSFlexGrid1->setCellForeground(r, ColSave, kBlue);
        MSFlexGrid1->setTextMatrix(r, ColState, kTerminate);
        // The entry row a save adds has no number until the next listing.
        addBlankCategoryRow(false);
    }, kErrorBox, conflicts);
}

void frm会计科目类别设置::终止类别()
{
    setTerminated(true);
}

void frm会计科目类别设置::启用类别()
{
    setTerminated(false);
}

void frm会计科目类别设置::setTerminated(bool terminated)
{
    const int r = MSFlexGrid1->row();
    const qint64 id = MSFlexGrid1->rowData(r).toLongLong();
    if (r < MSFlexGrid1->fixedRows() || id == 0)
        return;
    const QString name = MSFlexGrid1->textMatrix(r, ColName);
    const QString question = terminated ? QStringLiteral("确认要终止") + name + QStringLiteral("这个类别?")
                                        : QStringLiteral("确认要再次启用") + name + QStringLiteral("这个类别?");
    if (!askYesNo(question))
        return;
    shell::guarded([&] {
        CategoryRecords::reconnect();
        CategoryRecords::setTerminated(id, terminated);
        MSFlexGrid1->setTextMatrix(r, ColState, terminated ? kEnable : kTerminate);
    }, kErrorBox);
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
    MSFlexGrid2->clearData();
    shell::guarded([&] {
        CategoryRecords::reconnect();
        const QList<CategorySubjectLink> links = CategoryRecords::links(name);
        QList<QVariantList> cells;
        QVariantList ids;
        for (const CategorySubjectLink& l : links) {
            cells.append(QVariantList{QString::number(cells.size() + 1), l.code, l.name, kDelete});
            ids.append(l.id);
        }
        MSFlexGrid2->setDataRows(std::move(cells), ids);
    }, kErrorBox);
    addBlankLinkRow(true);
}

void frm会计科目类别设置::addBlankLinkRow(bool numbered)
{
    const int r = MSFlexGrid2->addRow();
    if (numbered)
        MSFlexGrid2->setTextMatrix(r, LinkNo, QString::number(r));
    MSFlexGrid2->setRowData(r, 0);
    MSFlexGrid2->setCurrent(r, LinkName);
    MSFlexGrid2_Click();
    MSFlexGrid2->setTextMatrix(r, LinkAction, kSave);
}

void frm会计科目类别设置::MSFlexGrid2_Click()
{
    const int r = MSFlexGrid2->row();
    if (r < MSFlexGrid2->fixedRows())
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
    if (!askYesNo(QStringLiteral("确认要删除 ") + MSFlexGrid2->textMatrix(r, LinkCode) + QLatin1Char(' ')
                  + MSFlexGrid2->textMatrix(r, LinkName) + QStringLiteral(" 这个对应科目？")))
        return;
    shell::guarded([&] {
        CategoryRecords::reconnect();
        CategoryRecords::removeLink(MSFlexGrid2->rowData(r).toLongLong());
        if (MSFlexGrid2->rows() > 2) {
            MSFlexGrid2->removeRowAt(r);
            for (int i = r; i < MSFlexGrid2->rows(); ++i)
                MSFlexGrid2->setTextMatrix(i, LinkNo, QString::number(i));
        } else {
            MSFlexGrid2->clearData();
            addBlankLinkRow(true);
        }
        // With the last link gone only the blank row is left: its picker
        // waits on it at once, as after a fresh listing.
        if (MSFlexGrid2->rows() == MSFlexGrid2->fixedRows() + 1) {
            MSFlexGrid2->setCurrent(MSFlexGrid2->fixedRows(), LinkName);
            MSFlexGrid2_Click();
        }
    }, kErrorBox);
}

void frm会计科目类别设置::Command1_Click()
{
    frm会计科目浏览::open(this, QStringLiteral("科目类别设置"), frm会计科目浏览::ShowAs::Modeless);
}

void frm会计科目类别设置::保存对应()
{
    const int r = MSFlexGrid2->row();
    const QString code = MSFlexGrid2->textMatrix(r, LinkCode);
    const QString name = MSFlexGrid2->textMatrix(r, LinkName);
    if (code.isEmpty() || name.isEmpty()) {
        okBox(QStringLiteral("请选择科目"));
        return;
    }
    for (int i = 1; i <= MSFlexGrid2->rows() - 2; ++i) {
        if (i != r && MSFlexGrid2->textMatrix(i, LinkCode) == code) {
            okBox(code + QLatin1Char(' ') + name + QStringLiteral("已经存在"));
            return;
        }
    }
    shell::guarded([&] {
        CategoryRecords::reconnect();
        MSFlexGrid2->setRowData(r, CategoryRecords::addLink(m_panelCategory, code, name));
        // Stored now: the row offers 删除 like a loaded one.
        MSFlexGrid2->setTextMatrix(r, LinkAction, kDelete);
        addBlankLinkRow(false);
    }, kErrorBox);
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
