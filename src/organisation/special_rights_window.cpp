#include "organisation/special_rights_window.h"

#include "organisation/special_right_records.h"
#include "shell/window_kit.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/input_rules.h"
#include "shell/window_host.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidgetItem>

namespace organisation {

namespace {

constexpr int kTreeImage = 2;
// A post of the list: its code and the text its grid cell shows.
constexpr int kPostCodeRole = Qt::UserRole;
constexpr int kPostTextRole = Qt::UserRole + 1;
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

void say(const QString& text)
{
    platform::ui().message(text);
}

} // namespace

frm专项权限设置::frm专项权限设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("frm专项权限设置"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    m_loader.emplace(TreeView1, treeSettings());
    Combo1->setCompleter(nullptr);
    Combo1->lineEdit()->setReadOnly(true);
    shell::holdToColumn(Combo1->lineEdit(), QStringLiteral("专项审核权限表"), QStringLiteral("类型"),
                        shell::Trim::Whitespace);

    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kGridFormat);
    MSFlexGrid1->clearData(0);
    // The department and the post are picked from drop-downs on their cells.
    const auto onData = [this](int) { return true; };
    MSFlexGrid1->setDropDownEditor(ColDepartment, QStringLiteral("Command5"), QStringLiteral("选择部门"),
                                   TreeView1, [this](int) { Command5_Click(); }, onData);
    MSFlexGrid1->setDropDownEditor(ColPost, QStringLiteral("Command6"), QStringLiteral("选择岗位"),
                                   List1, [this](int) { Command6_Click(); }, onData);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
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
    shell::guarded([this] { m_loader->load(); }, kErrorBox);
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

void frm专项权限设置::setMode(Mode mode)
{
    m_mode = mode;
    const bool on = mode == Mode::NewType;
    Command1->setText(on ? kNewTypeCaption : kNormalCaption);
    Command8->setEnabled(on);
    Combo1->lineEdit()->setReadOnly(!on);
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
    setMode(Mode::Normal);
    // Emptied before the read: rows of the type shown before must not stay
    // under the type now in the box when the read fails.
    MSFlexGrid1->clearData(0);
    m_loadedType = Combo1->currentText();
    loadRights();
}

void frm专项权限设置::loadRights()
{
    shell::guarded([this] {
        const QList<SpecialRightRow> rights = SpecialRightRecords::rightsOfType(m_loadedType);
        QList<QVariantList> rows;
        rows.reserve(rights.size());
        for (const SpecialRightRow& r : rights)
            rows.append(QVariantList{QString::number(rows.size() + 1), r.departmentName,
                                     r.postName + QLatin1Char('[') + r.holderName + QLatin1Char(']'),
                                     r.departmentCode, r.postCode, QString::number(r.id)});
        const int col = qMax(MSFlexGrid1->col(), int(ColDepartment));
        MSFlexGrid1->setDataRows(std::move(rows));
        for (int i = 0; i < rights.size(); ++i) {
            const int row = MSFlexGrid1->fixedRows() + i;
            MSFlexGrid1->setCellKey(row, ColDepartmentCode, rights.at(i).departmentCode);
            MSFlexGrid1->setCellKey(row, ColPostCode, rights.at(i).postCode);
        }
        // The last row listed is the current one.
        if (hasDataRows())
            MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, col);
        Command2->setEnabled(true);
    }, kErrorBox);
}

void frm专项权限设置::reloadRights()
{
    MSFlexGrid1->clearData(0);
    loadRights();
}

std::optional<StoredRight> frm专项权限设置::storedAsRead(int row) const
{
    if (MSFlexGrid1->textMatrix(row, ColId).isEmpty())
        return std::nullopt;
    return StoredRight{m_loadedType, MSFlexGrid1->cellKey(row, ColDepartmentCode).toString(),
                       MSFlexGrid1->cellKey(row, ColPostCode).toString()};
}

void frm专项权限设置::Command1_Click()
{
    if (m_mode == Mode::Normal) {
        setMode(Mode::NewType);
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(QString());
        Combo1->setFocus();
    } else {
        setMode(Mode::Normal);
        Combo1->setCurrentIndex(-1);
        Combo1->setEditText(QString());
    }
    MSFlexGrid1->clearData(0);
    Command2->setEnabled(false);
    Command7->setEnabled(false);
}

void frm专项权限设置::Command8_Click()
{
    // A type of blanks only is the empty type.
    QString text = Combo1->currentText();
    if (shell::isBlank(text))
        text.clear();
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

void frm专项权限设置::MSFlexGrid1_Click()
{
    if (!hasDataRows())
        return;
    if (currentRowIsData())
        MSFlexGrid1->activate(MSFlexGrid1->row(), MSFlexGrid1->col());
    Command7->setEnabled(true);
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
    if (!currentRowIsData())
        return;
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->showDropDown(row, ColDepartment, TreeView1->isHidden());
    if (TreeView1->isHidden())
        return;
    const QString code = MSFlexGrid1->textMatrix(row, ColDepartmentCode);
    if (code.isEmpty())
        return;
    QTreeWidgetItem* node = findDepartmentCollapsing(DepartmentTreeLoader::departmentKey(code));
    if (!node) {
        say(code + QStringLiteral("已经终止或被删除，该项权限设置已经作废，请删除。"));
        MSFlexGrid1->showDropDown(row, ColDepartment, false);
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
    const DepartmentEntry* department = m_loader->departmentOf(platform::KeyedTree::key(node));
    if (!department)
        return;
    MSFlexGrid1->setTextMatrix(row, ColDepartment, department->name);
    MSFlexGrid1->setTextMatrix(row, ColDepartmentCode,
                               DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node)));
    MSFlexGrid1->showDropDown(row, ColDepartment, false);
}

void frm专项权限设置::Command6_Click()
{
    if (!currentRowIsData())
        return;
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->showDropDown(row, ColPost, List1->isHidden());
    const QString currentCode = MSFlexGrid1->textMatrix(row, ColPostCode);
    const QString currentPost = MSFlexGrid1->textMatrix(row, ColPost);
    const QString departmentCode = MSFlexGrid1->textMatrix(row, ColDepartmentCode);
    if (departmentCode.isEmpty()) {
        say(QStringLiteral("请先确定部门"));
        MSFlexGrid1->showDropDown(row, ColPost, false);
        MSFlexGrid1->setCurrent(row, ColDepartment);
        MSFlexGrid1_Click();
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
        MSFlexGrid1->showDropDown(row, ColPost, false);
        return;
    }
    List1->clearSelection();
    List1->setCurrentRow(-1);
    if (currentCode.isEmpty() && currentPost.isEmpty())
        return;
    const QString current = currentCode + QLatin1Char(' ') + currentPost;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem* item = List1->item(i);
        if (item->data(kPostCodeRole).toString() == currentCode
            && item->data(kPostTextRole).toString() == currentPost) {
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
        MSFlexGrid1->showDropDown(row, ColPost, false);
    }
}

void frm专项权限设置::DataTolist1()
{
    List1->clear();
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node)
        return;
    const QString code = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    for (const CurrentPost& p : SpecialRightRecords::postsCurrentOn(code, QDate::currentDate())) {
        const QString post = p.name + QLatin1Char('[') + p.holderName + QLatin1Char(']');
        auto* item = new QListWidgetItem(p.code + QLatin1Char(' ') + post, List1);
        item->setData(kPostCodeRole, p.code);
        item->setData(kPostTextRole, post);
    }
}

void frm专项权限设置::List1_DblClick()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected() || !currentRowIsData())
        return;
    const QString postCode = item->data(kPostCodeRole).toString();
    const QString postText = item->data(kPostTextRole).toString();
    const int row = MSFlexGrid1->row();
    shell::guarded([&] {
        // A stored row is written only while it holds what was read; one
        // removed meanwhile is never stored anew.
        const QString departmentCode = MSFlexGrid1->textMatrix(row, ColDepartmentCode);
        const qint64 id = SpecialRightRecords::save(MSFlexGrid1->textMatrix(row, ColId).toLongLong(),
                                                    m_loadedType, departmentCode, postCode,
                                                    storedAsRead(row));
        MSFlexGrid1->setTextMatrix(row, ColPost, postText);
        MSFlexGrid1->setTextMatrix(row, ColPostCode, postCode);
        MSFlexGrid1->setTextMatrix(row, ColId, QString::number(id));
        MSFlexGrid1->setCellKey(row, ColDepartmentCode, departmentCode);
        MSFlexGrid1->setCellKey(row, ColPostCode, postCode);
        MSFlexGrid1->showDropDown(row, ColPost, false);
    }, kErrorBox, reloadOnConflict());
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
            SpecialRightRecords::remove(id.toLongLong(), storedAsRead(row));
        if (MSFlexGrid1->rows() - MSFlexGrid1->fixedRows() > 1)
            MSFlexGrid1->removeRowAt(row);
        else
            MSFlexGrid1->clearData(1);
    }, kErrorBox, reloadOnConflict());
}

shell::Conflicts frm专项权限设置::reloadOnConflict()
{
    shell::Conflicts c;
    c.reload = [this] { reloadRights(); };
    return c;
}

void frm专项权限设置::Command4_Click()
{
    shell::closeForm(this);
}

} // namespace organisation
