#include "subjects/category_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/status_panels.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_records.h"
#include "shell/window_kit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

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
const QColor kPanelBack(233, 241, 254);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);

const QString kSet = QStringLiteral("设置");
const QString kSave = QStringLiteral("保存");
const QString kTerminate = QStringLiteral("终止");
const QString kEnable = QStringLiteral("启用");
const QString kDelete = QStringLiteral("删除");

QColor actionColour(const QString& word)
{
    if (word == kTerminate || word == kDelete)
        return kRed;
    if (word == kEnable)
        return kGreen;
    return kBlue;
}

bool askYesNo(const QString& text)
{
    return platform::ui().message(text, Buttons::YesNo) == Answer::Yes;
}

void okBox(const QString& text)
{
    platform::ui().message(text);
}

// Puts a small button over the right end of a cell.
void floatAtRight(platform::FlexGrid* grid, QToolButton* button, int row, int col)
{
    const int width = button->sizeHint().width() > 0 ? qMin(button->sizeHint().width(), 22) : 17;
    grid->floatEditor(button, row, col);
    const QRect cell = grid->cellRect(row, col);
    button->setGeometry(cell.right() + 1 - width, cell.top(), width, cell.height());
}

} // namespace

frm会计科目类别设置::frm会计科目类别设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setObjectName(windowName());
    setWindowTitle(QStringLiteral("费用类别设置"));

    Check1 = shell::named<QCheckBox>(QStringLiteral("Check1"), QStringLiteral("显示已终止的类别"), this);
    MSFlexGrid1 = shell::named<platform::FlexGrid>(QStringLiteral("MSFlexGrid1"), this);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kFormatA);
    MSFlexGrid1->setRows(1);
    // The widths the format string's blanks give, fitted to the window.
    const int widthsA[] = {40, 250, 250, 72, 60, 60};
    for (int c = 0; c < 6; ++c) {
        MSFlexGrid1->setColumnWidth(c, widthsA[c]);
        MSFlexGrid1->setTextMatrix(0, c, MSFlexGrid1->textMatrix(0, c).trimmed());
    }

    const QString panelStyle = QStringLiteral("background: rgb(233, 241, 254);");
    Text1 = shell::named<QLineEdit>(QStringLiteral("Text1"), this);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 1px solid #7a9cd3; }").arg(panelStyle));
    Text1->hide();
    Command2 = shell::named<QToolButton>(QStringLiteral("Command2"), this);
    Command2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command2->setToolTip(QStringLiteral("选择税额科目"));
    Command2->resize(17, 19);
    Command2->hide();

    Picture1 = shell::named<QFrame>(QStringLiteral("Picture1"), this);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, kPanelBack);
    Picture1->setPalette(pal);
    Picture1->resize(373, 273);
    Picture1->hide();
    Label1 = shell::named<QLabel>(QStringLiteral("Label1"), QStringLiteral("对应科目设置"), Picture1);
    Label1->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0); font-weight: bold;"));
    Image1 = shell::named<QLabel>(QStringLiteral("Image1"), Picture1);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedSize(31, 17);
    Image1->setToolTip(QStringLiteral("关闭"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    MSFlexGrid2 = shell::named<platform::FlexGrid>(QStringLiteral("MSFlexGrid2"), Picture1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setFormatString(kFormatB);
    MSFlexGrid2->setRows(1);
    const int widthsB[] = {30, 110, 160, 50};
    for (int c = 0; c < 4; ++c) {
        MSFlexGrid2->setColumnWidth(c, widthsB[c]);
        MSFlexGrid2->setTextMatrix(0, c, MSFlexGrid2->textMatrix(0, c).trimmed());
    }
    Command1 = shell::named<QToolButton>(QStringLiteral("Command1"), Picture1);
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setToolTip(QStringLiteral("选择科目"));
    Command1->resize(17, 19);
    Command1->hide();
    auto* panelTop = new QHBoxLayout;
    panelTop->addWidget(Label1, 1);
    panelTop->addWidget(Image1);
    auto* panelLayout = new QVBoxLayout(Picture1);
    panelLayout->setContentsMargins(5, 4, 5, 5);
    panelLayout->addLayout(panelTop);
    panelLayout->addWidget(MSFlexGrid2, 1);

    StatusBar1 = new shell::StatusPanels(
        {{shell::StatusPanels::Text, QStringLiteral("部门"), 1},
         {shell::StatusPanels::Text, QStringLiteral("岗位"), 1},
         {shell::StatusPanels::Date, QString(), 0},
         {shell::StatusPanels::Time, QString(), 0}},
        this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(Check1);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(StatusBar1);

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    // The name editor and the picker buttons act on the current row, so they
    // go when the keyboard moves the current cell off the cell they sit on.
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this] {
        Text1->hide();
        Command2->hide();
    });
    connect(MSFlexGrid2, &QTableWidget::currentCellChanged, this, [this] { Command1->hide(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    resize(768, 552);
}

void frm会计科目类别设置::onLoad()
{
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
    MSFlexGrid1->setSpan(0, ColSave, 1, 2); // the two 处理 headings as one
    科目类别列表();
}

void frm会计科目类别设置::setAction(platform::FlexGrid* grid, int row, int col, const QString& word)
{
    grid->setTextMatrix(row, col, word);
    grid->setCellForeground(row, col, actionColour(word));
}

// ---------------------------------------------------------------------------
// Category grid

void frm会计科目类别设置::科目类别列表()
{
    // A failed read leaves the grid as it was, with its one entry row.
    const bool read = shell::guarded([this] {
        CategoryRecords::reconnect();
        const QList<ExpenseCategory> rows = CategoryRecords::list(Check1->isChecked());
        MSFlexGrid1->setUpdatesEnabled(false);
        MSFlexGrid1->clearData();
        for (const ExpenseCategory& c : rows) {
            const int r = MSFlexGrid1->addRow();
            MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
            MSFlexGrid1->setTextMatrix(r, ColName, c.name);
            MSFlexGrid1->setTextMatrix(r, ColTax, c.taxCode + QLatin1Char(' ') + c.taxName);
            setAction(MSFlexGrid1, r, ColLinks, kSet);
            setAction(MSFlexGrid1, r, ColSave, kSave);
            setAction(MSFlexGrid1, r, ColState, c.terminated ? kEnable : kTerminate);
            MSFlexGrid1->setRowData(r, c.id);
        }
        MSFlexGrid1->setUpdatesEnabled(true);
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
    Text1->hide();
    Command2->hide();
    const int r = MSFlexGrid1->row();
    const int c = MSFlexGrid1->col();
    if (r < MSFlexGrid1->fixedRows())
        return;
    switch (c) {
    case ColName: {
        const QSignalBlocker block(Text1); // showing the cell is no change
        Text1->setText(MSFlexGrid1->textMatrix(r, c));
        MSFlexGrid1->floatEditor(Text1, r, c);
        break;
    }
    case ColTax:
        floatAtRight(MSFlexGrid1, Command2, r, c);
        break;
    case ColLinks:
        if (!MSFlexGrid1->textMatrix(r, c).isEmpty()) {
            // The panel opens below the clicked row, kept inside the window;
            // it is laid out before its list places the picker button.
            const QRect cell = MSFlexGrid1->cellRect(r, ColName);
            const QPoint at = MSFlexGrid1->viewport()->mapTo(this, cell.bottomLeft());
            Picture1->move(qBound(0, at.x() + cell.width() / 3, width() - Picture1->width()),
                           qBound(0, at.y() + 2, height() - Picture1->height()));
            Picture1->show();
            Picture1->raise();
            对应科目列表(MSFlexGrid1->textMatrix(r, ColName));
            Image1->setFrameShape(QFrame::NoFrame);
        }
        break;
    case ColSave:
        保存类别();
        break;
    case ColState:
        if (MSFlexGrid1->textMatrix(r, c) == kTerminate)
            终止类别();
        else if (MSFlexGrid1->textMatrix(r, c) == kEnable)
            启用类别();
        break;
    default:
        break;
    }
}

void frm会计科目类别设置::MSFlexGrid1_Scroll()
{
    Text1->hide();
    Picture1->hide();
}

void frm会计科目类别设置::Text1_Change()
{
    const int r = MSFlexGrid1->row();
    if (!Text1->isHidden() && r >= MSFlexGrid1->fixedRows())
        MSFlexGrid1->setTextMatrix(r, ColName, Text1->text());
}

void frm会计科目类别设置::Command2_Click()
{
    Command2->hide();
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
    const QString taxCode = platform::KeyedTree::codeOf(MSFlexGrid1->textMatrix(r, ColTax));
    const qint64 id = MSFlexGrid1->rowData(r).toLongLong();
    shell::guarded([&] {
        CategoryRecords::reconnect();
        // Names are unique over the whole table, the terminated ones and
        // those not listed included.
        if (CategoryRecords::nameTaken(name, id)) {
            okBox(duplicate);
            return;
        }
        if (id != 0) {
            CategoryRecords::update(id, name, taxCode);
            return;
        }
        MSFlexGrid1->setRowData(r, CategoryRecords::insert(name, taxCode));
        setAction(MSFlexGrid1, r, ColLinks, kSet);
        setAction(MSFlexGrid1, r, ColSave, kSave);
        setAction(MSFlexGrid1, r, ColState, kTerminate);
        // The entry row a save adds has no number until the next listing.
        addBlankCategoryRow(false);
    }, kErrorBox);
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
        setAction(MSFlexGrid1, r, ColState, terminated ? kEnable : kTerminate);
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
    Label1->setText(QStringLiteral("【") + name + QStringLiteral("】 ") + QStringLiteral("对应科目设置"));
    m_panelCategory = name;
    // Emptied first: a failed read must not leave another category's links
    // under this title, where 删除 would remove them.
    MSFlexGrid2->clearData();
    shell::guarded([&] {
        CategoryRecords::reconnect();
        const QList<CategorySubjectLink> links = CategoryRecords::links(name);
        MSFlexGrid2->setUpdatesEnabled(false);
        for (const CategorySubjectLink& l : links) {
            const int r = MSFlexGrid2->addRow();
            MSFlexGrid2->setTextMatrix(r, LinkNo, QString::number(r));
            MSFlexGrid2->setTextMatrix(r, LinkCode, l.code);
            MSFlexGrid2->setTextMatrix(r, LinkName, l.name);
            setAction(MSFlexGrid2, r, LinkAction, kDelete);
            MSFlexGrid2->setRowData(r, l.id);
        }
        MSFlexGrid2->setUpdatesEnabled(true);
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
    Command1->hide();
    const int r = MSFlexGrid2->row();
    if (r < MSFlexGrid2->fixedRows())
        return;
    const QString action = MSFlexGrid2->textMatrix(r, LinkAction);
    if (MSFlexGrid2->col() == LinkAction && action == kSave) {
        保存对应();
        return;
    }
    if (MSFlexGrid2->col() == LinkAction && !action.isEmpty()) {
        if (!askYesNo(QStringLiteral("确认要删除 ") + MSFlexGrid2->textMatrix(r, LinkCode)
                      + QLatin1Char(' ') + MSFlexGrid2->textMatrix(r, LinkName)
                      + QStringLiteral(" 这个对应科目？")))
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
        }, kErrorBox);
        return;
    }
    if (r == MSFlexGrid2->rows() - 1) {
        MSFlexGrid2->setCurrent(r, LinkName);
        floatAtRight(MSFlexGrid2, Command1, r, LinkName);
    }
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
        setAction(MSFlexGrid2, r, LinkAction, kDelete);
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
