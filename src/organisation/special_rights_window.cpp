#include "organisation/special_rights_window.h"

#include "organisation/special_right_records.h"
#include "shell/window_kit.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/window_host.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace organisation {

namespace {

constexpr int kTreeImage = 2;
const shell::ErrorBox kErrorBox{};
const QString kGridFormat = QStringLiteral(
    "^序  |<部门                              |岗位                                                  |||");

DepartmentTreeSettings treeSettings()
{
    DepartmentTreeSettings s;
    s.order = DepartmentOrder::CodeLengthAndCode;
    s.topImage = kTreeImage;
    s.childImage = kTreeImage;
    return s;
}

QToolButton* dropDownButton(QWidget* parent, const QString& name, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(Qt::DownArrow);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->hide();
    return b;
}

void say(const QString& text)
{
    platform::ui().message(text);
}

} // namespace

frm专项权限设置::frm专项权限设置(QWidget* parent)
    : shell::SettingsForm(parent), TreeView1(new platform::KeyedTree(this)), m_loader(TreeView1, treeSettings())
{
    setObjectName(QStringLiteral("frm专项权限设置"));
    setWindowTitle(QStringLiteral("专项权限设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("微软雅黑"), 9));

    Label1_0 = new QLabel(QStringLiteral("专项权限"), this);
    Label1_0->setObjectName(QStringLiteral("Label1_0"));
    shell::place(Label1_0, 390, 240, 720, 255);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setCompleter(nullptr);
    Combo1->lineEdit()->setReadOnly(true);
    shell::place(Combo1, 1170, 180, 5685, 330);
    Command1 = new QPushButton(kNormalCaption, this);
    Command1->setObjectName(QStringLiteral("Command1"));
    shell::place(Command1, 3510, 630, 1245, 345);
    Command8 = new QPushButton(QStringLiteral("确定"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    shell::place(Command8, 5040, 630, 1245, 345);

    Label1_1 = new QLabel(QStringLiteral("专项权限设置"), this);
    Label1_1->setObjectName(QStringLiteral("Label1_1"));
    Label1_1->setFont(QFont(QStringLiteral("宋体"), 15));
    shell::place(Label1_1, 480, 1020, 1800, 330);

    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kGridFormat);
    MSFlexGrid1->clearData(0);
    shell::place(MSFlexGrid1, 390, 1410, 6465, 2955);

    Command5 = dropDownButton(this, QStringLiteral("Command5"), QStringLiteral("选择部门"));
    Command6 = dropDownButton(this, QStringLiteral("Command6"), QStringLiteral("选择岗位"));

    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    shell::place(TreeView1, 720, 2190, 3915, 2370);
    TreeView1->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    shell::place(List1, 2880, 2190, 3615, 2325);
    List1->hide();

    Command2 = new QPushButton(QStringLiteral("新增权限"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    shell::place(Command2, 2340, 4500, 1245, 345);
    Command7 = new QPushButton(QStringLiteral("删除"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    shell::place(Command7, 3750, 4500, 1245, 345);
    Command4 = new QPushButton(QStringLiteral("退出"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    shell::place(Command4, 5580, 4500, 1245, 345);

    for (QPushButton* b : {Command1, Command8, Command2, Command7, Command4})
        b->setAutoDefault(false);
    Command2->setEnabled(false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
    setFixedSize(shell::twipsRect(0, 0, 7290, 5220).size());

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MSFlexGrid1_Scroll(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MSFlexGrid1_Scroll(); });
    // The drop-downs act on the current row, so they go when the current
    // cell leaves the cell they were opened on (keyboard moves).
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row != m_dropDownCell.x() || col != m_dropDownCell.y())
            hideDropDowns();
    });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
}

void frm专项权限设置::showEvent(QShowEvent* event)
{
    shell::SettingsForm::showEvent(event);
    if (!m_centred && isWindow()) {
        m_centred = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - frameGeometry().center() + pos());
    }
}

void frm专项权限设置::onLoad()
{
    for (int c = ColDepartmentCode; c <= ColId; ++c)
        MSFlexGrid1->setColWidthTwips(c, 0);
    fitPostColumn();
    MSFlexGrid1->clearData(0);
    shell::guarded([this] {
        Combo1->clear();
        Combo1->addItems(SpecialRightRecords::types());
        Combo1->setCurrentIndex(-1);
    }, kErrorBox);
    shell::guarded([this] { m_loader.load(); }, kErrorBox);
    Command2->setEnabled(false);
    Command7->setEnabled(false);
    Command8->setEnabled(false);
}

void frm专项权限设置::fitPostColumn()
{
    // The post column takes the rest of the grid's width, so that the grid
    // needs no sideways scrolling.
    const int inner = MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth()
        - MSFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rest = inner - MSFlexGrid1->columnWidth(ColSerial) - MSFlexGrid1->columnWidth(ColDepartment);
    if (rest > 0)
        MSFlexGrid1->setColumnWidth(ColPost, rest);
    // The blanks of the headers only set the widths.
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setTextMatrix(0, c, MSFlexGrid1->textMatrix(0, c).trimmed());
}

bool frm专项权限设置::typingAllowed() const
{
    return Command1->text() == kNewTypeCaption;
}

void frm专项权限设置::setNewTypeMode(bool on)
{
    Command1->setText(on ? kNewTypeCaption : kNormalCaption);
    Command8->setEnabled(on);
    Combo1->lineEdit()->setReadOnly(!on);
}

void frm专项权限设置::hideDropDowns()
{
    m_dropDownCell = QPoint(-1, -1);
    List1->hide();
    TreeView1->hide();
    Command5->hide();
    Command6->hide();
}

bool frm专项权限设置::hasDataRows() const
{
    return MSFlexGrid1->rows() > MSFlexGrid1->fixedRows();
}

bool frm专项权限设置::currentRowIsData() const
{
    const int row = MSFlexGrid1->row();
    return row >= MSFlexGrid1->fixedRows() && row < MSFlexGrid1->rows();
}

void frm专项权限设置::Combo1_Click()
{
    setNewTypeMode(false);
    hideDropDowns();
    // Emptied before the read: rows of the type shown before must not stay
    // under the type now in the box when the read fails.
    MSFlexGrid1->clearData(0);
    shell::guarded([this] {
        const QList<SpecialRightRow> rights = SpecialRightRecords::rightsOfType(Combo1->currentText());
        // The grid is refilled without repainting row by row.
        MSFlexGrid1->setUpdatesEnabled(false);
        struct Repaint {
            QWidget* w;
            ~Repaint() { w->setUpdatesEnabled(true); }
        } repaint{MSFlexGrid1};
        const int col = qMax(MSFlexGrid1->col(), int(ColDepartment));
        int n = 0;
        for (const SpecialRightRow& r : rights) {
            const int row = MSFlexGrid1->addRow();
            MSFlexGrid1->setCurrent(row, col);
            MSFlexGrid1->setTextMatrix(row, ColSerial, QString::number(++n));
            MSFlexGrid1->setTextMatrix(row, ColDepartment, r.departmentName);
            MSFlexGrid1->setTextMatrix(row, ColPost,
                                       r.postName + QLatin1Char('[') + r.holderName + QLatin1Char(']'));
            MSFlexGrid1->setTextMatrix(row, ColDepartmentCode, r.departmentCode);
            MSFlexGrid1->setTextMatrix(row, ColPostCode, r.postCode);
            MSFlexGrid1->setTextMatrix(row, ColId, QString::number(r.id));
        }
        Command2->setEnabled(true);
    }, kErrorBox);
}

void frm专项权限设置::Command1_Click()
{
    if (Command1->text() == kNormalCaption) {
        setNewTypeMode(true);
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(QString());
        Combo1->setFocus();
    } else {
        setNewTypeMode(false);
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(QString());
    }
    MSFlexGrid1->clearData(0);
    hideDropDowns();
    Command2->setEnabled(false);
    Command7->setEnabled(false);
}

void frm专项权限设置::Command8_Click()
{
    const QString text = Combo1->currentText();
    int index = -1;
    for (int i = 0; i < Combo1->count(); ++i) {
        if (Combo1->itemText(i) == text) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        // The new type is stored with its first right.
        Combo1->addItem(text);
        index = Combo1->count() - 1;
    }
    Combo1->setCurrentIndex(index);
    Combo1_Click();
}

void frm专项权限设置::Command2_Click()
{
    int row;
    if (!hasDataRows()) {
        MSFlexGrid1->clearData(1);
        row = MSFlexGrid1->fixedRows();
    } else {
        row = MSFlexGrid1->rows() - 1;
        // Only one unsaved row at a time: it is reused until its post is picked.
        if (!MSFlexGrid1->textMatrix(row, ColId).isEmpty())
            row = MSFlexGrid1->addRow();
    }
    MSFlexGrid1->setCurrent(row, ColDepartment);
    MSFlexGrid1_Click();
}

QRect frm专项权限设置::currentCellInWindow() const
{
    QRect cell = MSFlexGrid1->cellRect(MSFlexGrid1->row(), MSFlexGrid1->col());
    cell.moveTopLeft(MSFlexGrid1->viewport()->mapTo(this, cell.topLeft()));
    return cell;
}

void frm专项权限设置::placeDropDown(QToolButton* button, QWidget* popup)
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    m_dropDownCell = QPoint(row, col);
    // The button sits at the right edge of the cell and scrolls with it.
    MSFlexGrid1->floatEditor(button, row, col);
    const QRect cell = MSFlexGrid1->cellRect(row, col);
    const int width = shell::twipsRect(0, 0, 255, 285).width() + 2;
    button->setGeometry(cell.right() + 1 - width, cell.top(), width, cell.height());

    // The drop-down opens below the cell, or above it where the window ends.
    const QRect inWindow = currentCellInWindow();
    int top = inWindow.bottom() + 1;
    if (inWindow.top() + inWindow.height() + popup->height() > height())
        top = inWindow.top() - popup->height();
    popup->move(inWindow.left(), top);
}

void frm专项权限设置::MSFlexGrid1_Click()
{
    hideDropDowns();
    if (!hasDataRows())
        return;
    if (currentRowIsData()) {
        if (MSFlexGrid1->col() == ColDepartment)
            placeDropDown(Command5, TreeView1);
        else if (MSFlexGrid1->col() == ColPost)
            placeDropDown(Command6, List1);
    }
    Command7->setEnabled(true);
}

void frm专项权限设置::MSFlexGrid1_Scroll()
{
    hideDropDowns();
}

QTreeWidgetItem* frm专项权限设置::findDepartmentCollapsing(const QString& key)
{
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder()) {
        node->setExpanded(false);
        if (platform::KeyedTree::key(node) == key)
            return node;
    }
    return nullptr;
}

void frm专项权限设置::Command5_Click()
{
    TreeView1->setHidden(!TreeView1->isHidden());
    if (TreeView1->isHidden() || !currentRowIsData())
        return;
    TreeView1->raise();
    const QString code = MSFlexGrid1->textMatrix(MSFlexGrid1->row(), ColDepartmentCode);
    if (code.isEmpty())
        return;
    QTreeWidgetItem* node = findDepartmentCollapsing(DepartmentTreeLoader::departmentKey(code));
    if (!node) {
        say(code + QStringLiteral("已经终止或被删除，该项权限设置已经作废，请删除。"));
        TreeView1->hide();
        return;
    }
    TreeView1->selectNode(node);
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    TreeView1->setFocus();
}

void frm专项权限设置::TreeView1_DblClick()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node || !currentRowIsData())
        return;
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->setTextMatrix(row, ColDepartment, platform::KeyedTree::nameOf(node->text(0)));
    MSFlexGrid1->setTextMatrix(row, ColDepartmentCode,
                               DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node)));
    TreeView1->hide();
}

void frm专项权限设置::Command6_Click()
{
    if (!currentRowIsData())
        return;
    List1->setHidden(!List1->isHidden());
    List1->raise();
    const int row = MSFlexGrid1->row();
    const QString current = MSFlexGrid1->textMatrix(row, ColPostCode) + QLatin1Char(' ')
        + MSFlexGrid1->textMatrix(row, ColPost);
    const QString departmentCode = MSFlexGrid1->textMatrix(row, ColDepartmentCode);
    if (departmentCode.isEmpty()) {
        say(QStringLiteral("请先确定部门"));
        MSFlexGrid1->setCurrent(row, ColDepartment);
        MSFlexGrid1_Click();
        List1->hide();
        return;
    }
    if (List1->isHidden())
        return;
    const bool read = shell::guarded([&] {
        platform::BusyCursor busy;
        QTreeWidgetItem* node = findDepartmentCollapsing(DepartmentTreeLoader::departmentKey(departmentCode));
        if (node) {
            TreeView1->selectNode(node);
            DataTolist1();
        } else {
            // An ended department offers no posts, rather than another
            // department's.
            List1->clear();
        }
    }, kErrorBox);
    if (!read) {
        List1->hide();
        return;
    }
    List1->clearSelection();
    List1->setCurrentRow(-1);
    if (current == QStringLiteral(" "))
        return;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == current) {
            List1->setCurrentRow(i);
            List1->scrollToItem(List1->item(i));
            return;
        }
    }
    say(QStringLiteral("未找到对应的[") + current + QStringLiteral("]岗位") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("可能是：") + QStringLiteral("\r\n") + QStringLiteral("1、该岗位已经终止或被删除；")
        + QStringLiteral("\r\n") + QStringLiteral("2、所选择部门没有对应岗位"));
    if (List1->count() == 0) {
        say(QStringLiteral("部门也被撤消，请删除本权限"));
        List1->hide();
    }
}

void frm专项权限设置::DataTolist1()
{
    List1->clear();
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node)
        return;
    const QString code = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    for (const CurrentPost& p : SpecialRightRecords::postsCurrentOn(code, QDate::currentDate()))
        List1->addItem(p.code + QLatin1Char(' ') + p.name + QLatin1Char('[') + p.holderName
                       + QLatin1Char(']'));
}

void frm专项权限设置::List1_DblClick()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected() || !currentRowIsData())
        return;
    const QString text = item->text();
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return;
    const QString postCode = text.left(blank);
    const QString postText = text.mid(blank + 1);
    const int row = MSFlexGrid1->row();
    shell::guarded([&] {
        const qint64 id = SpecialRightRecords::save(
            MSFlexGrid1->textMatrix(row, ColId).toLongLong(), Combo1->currentText(),
            MSFlexGrid1->textMatrix(row, ColDepartmentCode), postCode);
        MSFlexGrid1->setTextMatrix(row, ColPost, postText);
        MSFlexGrid1->setTextMatrix(row, ColPostCode, postCode);
        MSFlexGrid1->setTextMatrix(row, ColId, QString::number(id));
        List1->hide();
    }, kErrorBox);
}

void frm专项权限设置::Command7_Click()
{
    if (!currentRowIsData())
        return;
    if (platform::ui().message(QStringLiteral("确认要删除？"), platform::Buttons::YesNo)
        != platform::Answer::Yes)
        return;
    const int row = MSFlexGrid1->row();
    shell::guarded([&] {
        // A row that was never stored goes from the grid alone.
        const QString id = MSFlexGrid1->textMatrix(row, ColId);
        if (!id.isEmpty())
            SpecialRightRecords::remove(id.toLongLong());
        hideDropDowns();
        if (MSFlexGrid1->rows() - MSFlexGrid1->fixedRows() > 1)
            MSFlexGrid1->removeRowAt(row);
        else
            MSFlexGrid1->clearData(1);
    }, kErrorBox);
}

void frm专项权限设置::Command4_Click()
{
    shell::closeForm(this);
}

} // namespace organisation
