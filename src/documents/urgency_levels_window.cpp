#include "documents/urgency_levels_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidgetItem>

namespace documents {

using organisation::DepartmentTreeLoader;
using organisation::PostEntry;

namespace {

const QString kGridFormat = QStringLiteral(
    "<序  |<紧急程度                           |<处理时限(小时)|<不限制处理时限的岗位                    "
    "                                                                  ||");
const QString kAddCaption = QStringLiteral("添加");
const QString kCancelAddCaption = QStringLiteral("取消添加");
const QString kHoursNotNumber = QStringLiteral("处理时限(小时)必须是数字！");
const QChar kJoin(QLatin1Char('|'));

constexpr int kDepartmentImage = 1;
constexpr int kPostImage = DepartmentTreeLoader::kPostImage;

const shell::ErrorBox kErrorBox{shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::None, {}};

organisation::DepartmentTreeSettings treeSettings()
{
    organisation::DepartmentTreeSettings s;
    s.order = organisation::DepartmentOrder::DisplayPosition;
    s.topImage = kDepartmentImage;
    s.childImage = kDepartmentImage;
    s.postText = organisation::PostText::CodeName;
    return s;
}

} // namespace

frm文件紧急程度及处理时限设置::frm文件紧急程度及处理时限设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    Command8 = {Command8_0_, Command8_1_};
    Command8[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    Command8[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_MediaPlay).pixmap(12, 12));

    QList<QIcon> images = platform::KeyedTree::standardImages();
    images[kPostImage] = style()->standardIcon(QStyle::SP_FileIcon);
    TreeView1->setImages(images);
    TreeView1->setCheckBoxes(true);
    Image1->setPixmap(images.value(kDepartmentImage).pixmap(16, 16));
    Image2->setPixmap(images.value(kPostImage).pixmap(16, 16));
    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView1, treeSettings());

    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(kGridFormat);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setTextMatrix(0, c, MSFlexGrid1->textMatrix(0, c).trimmed());
    MSFlexGrid1->clearData(0);
    MSFlexGrid1->setTextEditor(ColName, QStringLiteral("Text1"));
    MSFlexGrid1->setTextEditor(ColHours, QStringLiteral("Text1"));
    // Posts change only through the panel.
    MSFlexGrid1->setDropDownEditor(ColPosts, QStringLiteral("Command7"), QStringLiteral("选择岗位"), nullptr,
                                   [this](int) { Command7_Click(); });

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, [this] {
        if (markerShown())
            placeMarker(m_markerRow);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
}

frm文件紧急程度及处理时限设置::~frm文件紧急程度及处理时限设置() = default;

void frm文件紧急程度及处理时限设置::onLoad()
{
    for (int c = 0; c < ColCount; ++c) {
        MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
        MSFlexGrid1->setColAlignment(c, platform::AlignCenterCenter);
    }
    MSFlexGrid1->clearData(0);
    MSFlexGrid1->setColWidthTwips(ColCodes, 0);
    MSFlexGrid1->setColWidthTwips(ColId, 0);
    fitPostColumn();
    shell::guarded([this] { 读取紧急程度设置(); }, kErrorBox);
    shell::guarded([this] { loadTree(); }, kErrorBox);
}

void frm文件紧急程度及处理时限设置::fitPostColumn()
{
    // The posts column takes the rest of the grid's width: no sideways
    // scrolling hides the row marker's column.
    const int inner = MSFlexGrid1->width() - 2 * MSFlexGrid1->frameWidth()
        - MSFlexGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int used = 0;
    for (int c = 0; c < ColPosts; ++c)
        used += MSFlexGrid1->columnWidth(c);
    if (inner - used > 0)
        MSFlexGrid1->setColumnWidth(ColPosts, inner - used);
}

void frm文件紧急程度及处理时限设置::loadTree()
{
    TreeView1->clearNodes();
    m_posts.clear();
    // Every live post at once, in the same build as the departments.
    m_posts = m_loader->loadWithAllPosts();
}

void frm文件紧急程度及处理时限设置::读取紧急程度设置()
{
    const QList<UrgencyLevel> levels = UrgencyRecords::levels();
    QList<QVariantList> rows;
    QVariantList ids;
    rows.reserve(levels.size());
    m_read.clear();
    for (const UrgencyLevel& l : levels) {
        rows.append(QVariantList{QString::number(rows.size() + 1), l.name, l.hours.toString(), l.postNames,
                                 l.postCodes, QString()});
        ids.append(l.id);
        m_read.insert(l.id, l);
    }
    MSFlexGrid1->setDataRows(std::move(rows), ids);
    setMode(Mode::Browse);
    setSaveEnabled(false);
    setStoredRowCommands(false);
    Picture1->hide();
    hideMarker();
}

qint64 frm文件紧急程度及处理时限设置::rowId(int row) const
{
    if (row < firstRow() || row > lastRow())
        return 0;
    return MSFlexGrid1->rowData(row).toLongLong();
}

void frm文件紧急程度及处理时限设置::setMode(Mode mode)
{
    m_mode = mode;
    Command3->setText(mode == Mode::Adding ? kCancelAddCaption : kAddCaption);
}

void frm文件紧急程度及处理时限设置::setSaveEnabled(bool on)
{
    Command4->setEnabled(on);
}

void frm文件紧急程度及处理时限设置::setStoredRowCommands(bool on)
{
    Command5->setEnabled(on);
    Command8[0]->setEnabled(on);
    Command8[1]->setEnabled(on);
}

void frm文件紧急程度及处理时限设置::placeMarker(int row)
{
    m_markerRow = row;
    const QRect cell = MSFlexGrid1->cellRect(row, ColSerial);
    if (!cell.isValid() || !MSFlexGrid1->viewport()->rect().intersects(cell)) {
        Picture2->hide();
        return;
    }
    const QPoint at = MSFlexGrid1->viewport()->mapTo(
        this, QPoint(cell.left() + 2, cell.top() + (cell.height() - Picture2->height()) / 2));
    Picture2->move(at);
    Picture2->show();
    Picture2->raise();
}

void frm文件紧急程度及处理时限设置::hideMarker()
{
    Picture2->hide();
    m_markerRow = -1;
}

void frm文件紧急程度及处理时限设置::openCellEditor(int row, int col)
{
    MSFlexGrid1->activate(row, col);
    auto* box = qobject_cast<QLineEdit*>(MSFlexGrid1->activeEditor());
    if (!box)
        return;
    box->removeEventFilter(this);
    box->installEventFilter(this);
    if (col == ColName) {
        shell::holdToColumn(box, UrgencyRecords::kLevelTable, QStringLiteral("紧急程度"));
        // A stored level keeps its name.
        box->setReadOnly(rowId(row) != 0);
    } else if (col == ColHours) {
        shell::allowOnly(box, shell::kDigits + QLatin1Char('.'), true);
    }
    box->setFocus();
}

bool frm文件紧急程度及处理时限设置::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == MSFlexGrid1->activeEditor()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int col = MSFlexGrid1->col();
            if (col < ColPosts) {
                MSFlexGrid1->setCurrent(MSFlexGrid1->row(), col + 1);
                MSFlexGrid1_Click();
            }
            return true;
        }
    }
    return shell::SettingsForm::eventFilter(watched, event);
}

void frm文件紧急程度及处理时限设置::MSFlexGrid1_Click()
{
    setStoredRowCommands(false);
    int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    if (lastRow() < firstRow() || (m_mode == Mode::Browse && row < firstRow())) {
        MSFlexGrid1->closeActiveEditor();
        hideMarker();
        return;
    }
    // While adding, the new row is the only one that edits.
    if (m_mode == Mode::Adding && row != lastRow()) {
        row = lastRow();
        MSFlexGrid1->setCurrent(row, col);
    }
    if (rowId(row) != 0)
        setStoredRowCommands(true);
    setSaveEnabled(true);
    // The panel belongs to the row it was opened for.
    if (!Picture1->isHidden() && row != m_panelRow)
        Picture1->hide();
    openCellEditor(row, col);
    placeMarker(row); // after the editor: opening it may scroll the grid
}

void frm文件紧急程度及处理时限设置::Command3_Click()
{
    MSFlexGrid1->closeActiveEditor();
    Picture1->hide();
    if (m_mode == Mode::Browse) {
        setMode(Mode::Adding);
        setSaveEnabled(true);
        setStoredRowCommands(false);
        const int row = MSFlexGrid1->addRow();
        MSFlexGrid1->setTextMatrix(row, ColSerial, QString::number(row - firstRow() + 1));
        MSFlexGrid1->setTextMatrix(row, ColHours, QStringLiteral("0"));
        MSFlexGrid1->setCurrent(row, ColName);
        openCellEditor(row, ColName);
        placeMarker(row);
    } else {
        setMode(Mode::Browse);
        if (lastRow() >= firstRow() && rowId(lastRow()) == 0)
            MSFlexGrid1->removeRowAt(lastRow());
        hideMarker();
        setSaveEnabled(false);
        setStoredRowCommands(false);
    }
}

void frm文件紧急程度及处理时限设置::Command4_Click()
{
    const int row = m_mode == Mode::Adding ? lastRow() : MSFlexGrid1->row();
    if (row < firstRow() || row > lastRow())
        return;
    saveRow(row);
}

void frm文件紧急程度及处理时限设置::saveRow(int row)
{
    const std::optional<double> hours = shell::numberForColumn(
        MSFlexGrid1->textMatrix(row, ColHours).trimmed(), UrgencyRecords::kLevelTable, QStringLiteral("时限"));
    if (!hours || *hours < 0) {
        platform::ui().message(kHoursNotNumber);
        MSFlexGrid1->setCurrent(row, ColHours);
        openCellEditor(row, ColHours);
        placeMarker(row);
        return;
    }
    const QString names = MSFlexGrid1->textMatrix(row, ColPosts);
    // The codes go with the names: no names, no codes.
    const QString codes = names.isEmpty() ? QString() : MSFlexGrid1->textMatrix(row, ColCodes);
    const int position = row - firstRow() + 1;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { 读取紧急程度设置(); };
    shell::guarded([&] {
        if (m_mode == Mode::Adding) {
            UrgencyRecords::insertLevel(position, MSFlexGrid1->textMatrix(row, ColName), *hours, names, codes);
            读取紧急程度设置();
            return;
        }
        const auto it = m_read.find(rowId(row));
        if (it == m_read.end())
            return;
        UrgencyRecords::updateLevel(*it, position, *hours, names, codes);
        it->order = position;
        it->hours = *hours;
        it->postNames = names;
        it->postCodes = codes;
        MSFlexGrid1->closeActiveEditor();
        hideMarker();
    }, kErrorBox, conflicts);
}

void frm文件紧急程度及处理时限设置::renumber(int fromRow)
{
    for (int r = qMax(fromRow, firstRow()); r <= lastRow(); ++r)
        MSFlexGrid1->setTextMatrix(r, ColSerial, QString::number(r - firstRow() + 1));
}

void frm文件紧急程度及处理时限设置::Command5_Click()
{
    const int row = MSFlexGrid1->row();
    const qint64 id = rowId(row);
    const auto it = m_read.constFind(id);
    if (id == 0 || it == m_read.cend())
        return;
    if (platform::ui().message(QStringLiteral("是否要删除") + it->name + QStringLiteral("?"),
                               platform::Buttons::YesNo, platform::Icon::Question)
        != platform::Answer::Yes)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { 读取紧急程度设置(); };
    shell::guarded([&] {
        UrgencyRecords::deleteLevel(*it);
        m_read.remove(id);
        MSFlexGrid1->closeActiveEditor();
        MSFlexGrid1->removeRowAt(row);
        renumber(row);
        hideMarker();
        Picture1->hide();
        setSaveEnabled(false);
        setStoredRowCommands(false);
    }, kErrorBox, conflicts);
}

void frm文件紧急程度及处理时限设置::Command8_Click(int index)
{
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    const int neighbour = index == 0 ? row - 1 : row + 1;
    if (row < firstRow() || row > lastRow() || neighbour < firstRow() || neighbour > lastRow())
        return;
    const auto here = m_read.find(rowId(row));
    const auto there = m_read.find(rowId(neighbour));
    if (here == m_read.end() || there == m_read.end())
        return;
    const int rowPosition = row - firstRow() + 1;
    const int neighbourPosition = neighbour - firstRow() + 1;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { 读取紧急程度设置(); };
    const bool moved = shell::guarded([&] {
        // The moved level takes the neighbour's place, the neighbour its own.
        UrgencyRecords::storePositions(*here, neighbourPosition, *there, rowPosition);
        here->order = neighbourPosition;
        there->order = rowPosition;
    }, kErrorBox, conflicts);
    if (!moved)
        return;
    MSFlexGrid1->closeActiveEditor();
    for (int c = ColName; c < ColCount; ++c) {
        const QString a = MSFlexGrid1->textMatrix(row, c);
        MSFlexGrid1->setTextMatrix(row, c, MSFlexGrid1->textMatrix(neighbour, c));
        MSFlexGrid1->setTextMatrix(neighbour, c, a);
    }
    const QVariant a = MSFlexGrid1->rowData(row);
    MSFlexGrid1->setRowData(row, MSFlexGrid1->rowData(neighbour));
    MSFlexGrid1->setRowData(neighbour, a);
    MSFlexGrid1->setCurrent(neighbour, col);
    MSFlexGrid1_Click();
}

void frm文件紧急程度及处理时限设置::Command7_Click()
{
    const int row = MSFlexGrid1->row();
    if (row < firstRow() || row > lastRow())
        return;
    m_panelRow = row;
    Picture1->show();
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder())
        platform::KeyedTree::setChecked(node, false);
    if (!MSFlexGrid1->textMatrix(row, ColPosts).isEmpty()) {
        // A post that has ended since has no node and stays unticked.
        const QStringList codes = MSFlexGrid1->textMatrix(row, ColCodes).split(kJoin);
        for (const QString& code : codes)
            if (QTreeWidgetItem* node = TreeView1->node(DepartmentTreeLoader::postKey(code)))
                platform::KeyedTree::setChecked(node, true);
    }
    Picture1->raise();
}

void frm文件紧急程度及处理时限设置::Command1_Click()
{
    const int row = m_panelRow;
    Picture1->hide();
    if (row < firstRow() || row > lastRow())
        return;
    // In the order the post nodes were added: by post code over all departments.
    QStringList names;
    QStringList codes;
    for (const PostEntry& post : std::as_const(m_posts)) {
        QTreeWidgetItem* node = TreeView1->node(DepartmentTreeLoader::postKey(post.code));
        if (node && platform::KeyedTree::isChecked(node)) {
            codes << post.code;
            names << post.name;
        }
    }
    MSFlexGrid1->setTextMatrix(row, ColPosts, names.join(kJoin));
    MSFlexGrid1->setTextMatrix(row, ColCodes, codes.join(kJoin));
    saveRow(row);
}

void frm文件紧急程度及处理时限设置::Command2_Click()
{
    Picture1->hide();
}

void frm文件紧急程度及处理时限设置::Command6_Click()
{
    shell::closeForm(this);
}

} // namespace documents
