/*
 * A settings form that lists urgency levels in a record grid, edits a level's name and hours in
 * place, and picks the posts exempt from its limit in a department tree shown in a pop-up panel
 * (Picture1). m_grid holds each level as read and as typed. m_editor tracks browsing or adding,
 * and its read, insert, update and written callbacks turn the edit row into a LevelEdit and pass
 * it to UrgencyRecords. Grid clicks go through MSFlexGrid1_Click, which picks the level shown,
 * opens the cell editor and moves the row marker (Picture2); m_markerRow and m_panelRow tie marker
 * and panel to rows.
 */
#include "documents/urgency_levels_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QTreeWidgetItem>

#include <tuple>

namespace documents {

using organisation::DepartmentTreeLoader;
using organisation::PostEntry;

namespace {

// Four headed columns; the two trailing unheaded ones, hidden by setUpGrid below, line up with
// ColCodes and ColId of the Column enum.
const QString kGridFormat = QStringLiteral(
    "<序  |<紧急程度                           |<处理时限(小时)|<不限制处理时限的岗位                    "
    "                                                                  ||");
const QString kAddCaption = QStringLiteral("添加");
const QString kCancelAddCaption = QStringLiteral("取消添加");
const QString kHoursNotNumber = QStringLiteral("处理时限(小时)必须是数字！");
// Post names and post codes are each kept as one string joined by '|' and split again when the
// panel opens.
const QChar kJoin(QLatin1Char('|'));

constexpr int kDepartmentImage = 1;
// Taken from the loader, so the icon replaced in the constructor sits at the loader's post image
// index.
constexpr int kPostImage = DepartmentTreeLoader::kPostImage;

const shell::ErrorBox kErrorBox = shell::ErrorBox::descriptionOnly({}, platform::Icon::None);

// Messages carry the program title and no icon; the delete asks with a question mark.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(platform::Icon::None, platform::Icon::Question, kErrorBox);
}

const QString kHoursColumn = QStringLiteral("时限");

// The hours cell: as typed, or as the column holds the stored number (never
// in exponent form, which the save would not take back).
QString hoursText(const ListedLevel& l)
{
    if (l.now.hours.typeId() == QMetaType::QString)
        return l.now.hours.toString();
    return shell::numberText(l.now.hours, UrgencyRecords::levelTable(), kHoursColumn);
}

// Unlike the step editors' settings, posts show code and name and clearsTree is left alone;
// loadTree empties the tree itself.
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

// The comma expression runs setupUi before m_grid receives MSFlexGrid1, since members are built
// before the body runs. The key lambda keys a stored level by its id and gives a new level a null
// key.
frm文件紧急程度及处理时限设置::frm文件紧急程度及处理时限设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1),
             [](const ListedLevel& l) { return l.stored() ? QVariant(l.asRead->id) : QVariant(); }),
      m_editor(boxes())
{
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

    shell::setUpGrid(MSFlexGrid1, kGridFormat, {.hiddenColumns = 2, .trimHeadings = true, .centredCells = true});

    using Column = platform::RecordColumn<ListedLevel>;
    Column name;
    name.col = ColName;
    name.value = [](const ListedLevel& l) { return l.now.name; };
    name.edit = [](ListedLevel& l, const QString& text) { l.now.name = text; };
    Column hours;
    hours.col = ColHours;
    hours.value = [](const ListedLevel& l) { return hoursText(l); };
    // As typed: the save checks it is a number.
    hours.edit = [](ListedLevel& l, const QString& text) { l.now.hours = text; };
    m_grid.numberColumn(ColSerial)
        .column(name)
        .column(hours)
        .column(ColPosts, [](const ListedLevel& l) { return l.now.postNames; })
        .column(ColCodes, [](const ListedLevel& l) { return l.now.postCodes; });
    MSFlexGrid1->setTextEditor(ColName, QStringLiteral("Text1"), [this](int row) { m_grid.cellEdited(row, ColName); });
    MSFlexGrid1->setTextEditor(ColHours, QStringLiteral("Text1"),
                               [this](int row) { m_grid.cellEdited(row, ColHours); });
    // Posts change only through the panel.
    MSFlexGrid1->setDropDownEditor(ColPosts, QStringLiteral("Command7"), QStringLiteral("选择岗位"), nullptr,
                                   [this](int) { Command7_Click(); });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command3, kAddCaption, kCancelAddCaption);
    // 保存 is enabled while adding or once a level is shown; 删除 and the moves need a shown level
    // outside adding, because a new row has nothing stored to delete or swap.
    m_editor.modeChanged = [this](shell::EditMode mode, bool shown) {
        const bool adding = mode == shell::EditMode::Add;
        Command4->setEnabled(adding || shown);
        setStoredRowCommands(!adding && shown);
    };
    m_editor.read = [this] { return read(); };
    // The stored levels listed go to insertLevel with the new values; the level it returns becomes
    // the row as stored.
    m_editor.insert = [this](const LevelEdit& e) {
        QList<UrgencyLevel> listed;
        for (const ListedLevel& l : m_grid.records())
            if (l.stored())
                listed << *l.asRead;
        return ListedLevel::read(
            UrgencyRecords::insertLevel(e.order, e.name, e.hours, e.postNames, e.postCodes, listed));
    };
    // No name is passed, so a stored level keeps its name, matching the read-only name cell
    // openCellEditor gives stored rows.
    m_editor.update = [](const LevelEdit& e, const ListedLevel& asRead) {
        return ListedLevel::read(
            UrgencyRecords::updateLevel(*asRead.asRead, e.order, e.hours, e.postNames, e.postCodes));
    };
    // Another user came first: the levels are read again, and a new level
    // being typed stays, as typed, after them (its number the next free one).
    m_editor.readAgainOnConflict = [this] {
        // The new row is copied out before the reload, because the reload replaces the grid's
        // records and the pointer would dangle.
        const ListedLevel* typed = m_editor.adding() ? m_grid.record(newRow()) : nullptr;
        const std::optional<ListedLevel> kept = typed ? std::optional(*typed) : std::nullopt;
        读取紧急程度设置();
        if (kept)
            appendNewRow(*kept);
    };
    m_editor.written = [this](const std::optional<ListedLevel>&) {
        // A new level: the list is read again. An update: its row is rewritten.
        if (newRow() >= 0) {
            读取紧急程度设置();
            return;
        }
        MSFlexGrid1->closeActiveEditor();
        hideMarker();
    };

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    // The marker is a separate widget over the grid, so scrolling must move it with its row.
    connect(MSFlexGrid1, &platform::FlexGrid::scrolled, this, [this] {
        if (markerShown())
            placeMarker(m_markerRow);
    });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    for (int i = 0; i < 2; ++i)
        shell::onClick(Command8[i], this, [this, i] { Command8_Click(i); });
}

frm文件紧急程度及处理时限设置::~frm文件紧急程度及处理时限设置() = default;

void frm文件紧急程度及处理时限设置::onLoad()
{
    fitPostColumn();
    // Two separate guards: a failure reading the levels still lets the tree load, and the other
    // way round.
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
    // The posts list is emptied before loading, so if the load throws, the tree and the list stay
    // empty together.
    TreeView1->clearNodes();
    m_posts.clear();
    // Every live post at once, in the same build as the departments.
    m_posts = m_loader->loadWithAllPosts();
}

void frm文件紧急程度及处理时限设置::读取紧急程度设置()
{
    QList<ListedLevel> listed;
    for (const UrgencyLevel& l : UrgencyRecords::levels())
        listed.append(ListedLevel::read(l));
    m_grid.setRecords(std::move(listed));
    // Back to browsing with no level shown: any new row went with the reload, and the panel and
    // marker belonged to old rows.
    m_editor.cancelAdd();
    m_editor.forget();
    Picture1->hide();
    hideMarker();
}

qint64 frm文件紧急程度及处理时限设置::rowId(int row) const
{
    const ListedLevel* l = m_grid.record(row);
    return l && l->stored() ? l->asRead->id : 0;
}

int frm文件紧急程度及处理时限设置::newRow() const
{
    return m_grid.rowWhere([](const ListedLevel& l) { return !l.stored(); });
}

int frm文件紧急程度及处理时限设置::editRow() const
{
    if (m_editor.adding())
        return newRow();
    // In browse mode the row is looked up by key, so it follows the level when rows move.
    return m_editor.hasShown() ? m_grid.rowOf(m_editor.shownKey()) : -1;
}

void frm文件紧急程度及处理时限设置::setStoredRowCommands(bool on)
{
    Command5->setEnabled(on);
    Command8[0]->setEnabled(on);
    Command8[1]->setEnabled(on);
}

void frm文件紧急程度及处理时限设置::placeMarker(int row)
{
    // A row whose serial cell is invalid or outside the viewport hides the marker but is still
    // kept in m_markerRow.
    m_markerRow = row;
    const QRect cell = MSFlexGrid1->cellRect(row, ColSerial);
    if (!cell.isValid() || !MSFlexGrid1->viewport()->rect().intersects(cell)) {
        Picture2->hide();
        return;
    }
    // Example: the marker sits 2 pixels into the serial cell, centred in height, then is mapped
    // from viewport to form coordinates; a cell with top 40 and height 20 and a 12-pixel marker
    // give y 44.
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
    // Removed first, so an editor box used again carries the filter once rather than once per
    // click.
    box->removeEventFilter(this);
    box->installEventFilter(this);
    if (col == ColName) {
        shell::holdToColumn(box, UrgencyRecords::levelTable(), QStringLiteral("紧急程度"));
        // A stored level keeps its name.
        box->setReadOnly(rowId(row) != 0);
    } else if (col == ColHours) {
        shell::allowOnly(box, shell::kDigits.toString() + QLatin1Char('.'), true);
    }
    box->setFocus();
}

bool frm文件紧急程度及处理时限设置::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == MSFlexGrid1->activeEditor()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter moves to the next cell of the row and reopens it through MSFlexGrid1_Click; in the
        // posts column it does nothing. Either way the key is consumed, so the editor never sees
        // it.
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
    // Switched off first, so a click that returns early below leaves delete and the moves
    // unavailable.
    setStoredRowCommands(false);
    int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    const bool adding = m_editor.adding();
    // An empty grid, or a browse click on a row without a level, closes the editor and hides the
    // marker.
    if (m_grid.isEmpty() || (!adding && !m_grid.record(row))) {
        MSFlexGrid1->closeActiveEditor();
        hideMarker();
        return;
    }
    // While adding, the new row is the only one that edits.
    if (adding && row != newRow()) {
        row = newRow();
        MSFlexGrid1->setCurrent(row, col);
    }
    // The level clicked is the one 保存, 删除 and the moves act on.
    if (!adding)
        m_editor.showRecord(*m_grid.record(row));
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
    if (!m_editor.adding()) {
        ListedLevel level;
        // A new level starts at hours 0, kept as text so the cell shows it as typed.
        level.now.hours = QStringLiteral("0");
        appendNewRow(level);
    } else {
        // Cancelling leaves adding, then removes the unsaved row if there is one.
        m_editor.cancelAdd();
        const int row = newRow();
        if (row >= 0)
            m_grid.removeAt(row);
        hideMarker();
    }
}

void frm文件紧急程度及处理时限设置::appendNewRow(const ListedLevel& level)
{
    // Adding is entered before the row goes in, so the editor is already in add mode when the cell
    // editor opens.
    m_editor.startAdd(false);
    const int row = m_grid.append(level);
    MSFlexGrid1->setCurrent(row, ColName);
    openCellEditor(row, ColName);
    placeMarker(row);
}

void frm文件紧急程度及处理时限设置::Command4_Click()
{
    // The cell being typed in goes first: its text is in the level already.
    MSFlexGrid1->closeActiveEditor();
    m_editor.save();
}

std::optional<LevelEdit> frm文件紧急程度及处理时限设置::read()
{
    const int row = editRow();
    const ListedLevel* level = m_grid.record(row);
    if (!level)
        return std::nullopt;
    // A duration: never below zero, held to its column.
    const shell::ColumnNumber hours = shell::readNumber(hoursText(*level).trimmed(), UrgencyRecords::levelTable(),
                                                        kHoursColumn, shell::kNotNegative);
    if (!hours.ok()) {
        // A number too large for the column gets the shared column message; any other fault gets
        // kHoursNotNumber.
        m_editor.boxes().say(hours.fault == shell::NumberFault::BeyondColumn
                                 ? shell::numberFaultMessage(hours.fault, QStringLiteral("处理时限(小时)"))
                                 : kHoursNotNumber);
        MSFlexGrid1->setCurrent(row, ColHours);
        openCellEditor(row, ColHours);
        placeMarker(row);
        return std::nullopt;
    }
    LevelEdit edit;
    // Order is the 1-based position among data rows: with one fixed row, grid row 3 gives order 3.
    edit.order = row - firstRow() + 1;
    edit.name = level->now.name;
    edit.hours = hours.value;
    edit.postNames = level->now.postNames;
    // The codes go with the names: no names, no codes.
    edit.postCodes = edit.postNames.isEmpty() ? QString() : level->now.postCodes;
    return edit;
}

void frm文件紧急程度及处理时限设置::Command5_Click()
{
    const std::optional<ListedLevel> level = m_editor.shown();
    if (m_editor.adding() || !level || !level->stored())
        return;
    if (!m_editor.boxes().ask(QStringLiteral("是否要删除") + level->asRead->name + QStringLiteral("?")))
        return;
    // Grid, editor and panel change only after deleteLevel returns, since a throw skips the rest
    // of the lambda; conflicts go to the editor's conflict handling.
    shell::guarded([&] {
        UrgencyRecords::deleteLevel(*level->asRead);
        MSFlexGrid1->closeActiveEditor();
        m_grid.remove(level->asRead->id);
        m_editor.forget();
        hideMarker();
        Picture1->hide();
    }, m_editor.boxes().error, m_editor.conflicts());
}

void frm文件紧急程度及处理时限设置::Command8_Click(int index)
{
    const int row = editRow();
    const int col = MSFlexGrid1->col();
    const int neighbour = index == 0 ? row - 1 : row + 1;
    // Both rows must hold stored levels outside adding; moving the first row up or the last row
    // down finds no neighbour and does nothing.
    if (m_editor.adding() || !m_grid.record(row) || !m_grid.record(neighbour) || !m_grid.record(row)->stored()
        || !m_grid.record(neighbour)->stored())
        return;
    ListedLevel here = *m_grid.record(row);
    ListedLevel there = *m_grid.record(neighbour);
    // Example: with one fixed row, moving row 3 up gives rowPosition 3 and neighbourPosition 2, so
    // the level is stored at 2 and its neighbour at 3.
    const int rowPosition = row - firstRow() + 1;
    const int neighbourPosition = neighbour - firstRow() + 1;
    const bool moved = shell::guarded([&] {
        // The moved level takes the neighbour's place, the neighbour its own.
        std::tie(here.asRead, there.asRead) =
            UrgencyRecords::storePositions(*here.asRead, neighbourPosition, *there.asRead, rowPosition);
    }, m_editor.boxes().error, m_editor.conflicts());
    if (!moved)
        return;
    here.now.order = here.asRead->order;
    there.now.order = there.asRead->order;
    MSFlexGrid1->closeActiveEditor();
    m_grid.replaceAt(row, there);
    m_grid.replaceAt(neighbour, here);
    // The moved level stays selected: its new row is made current, and the click handler shows it
    // and places the editor and marker.
    MSFlexGrid1->setCurrent(neighbour, col);
    MSFlexGrid1_Click();
}

void frm文件紧急程度及处理时限设置::Command7_Click()
{
    const int row = editRow();
    const ListedLevel* level = m_grid.record(row);
    if (!level)
        return;
    // The panel remembers its row; 确定 applies the ticks only if the edit row is still that row.
    m_panelRow = row;
    Picture1->show();
    // Every node is unticked before the level's own codes are ticked again.
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder())
        platform::KeyedTree::setChecked(node, false);
    if (!level->now.postNames.isEmpty()) {
        // A post that has ended since has no node and stays unticked.
        for (const QString& code : level->now.postCodes.split(kJoin))
            if (QTreeWidgetItem* node = TreeView1->node(DepartmentTreeLoader::postKey(code)))
                platform::KeyedTree::setChecked(node, true);
    }
    Picture1->raise();
}

void frm文件紧急程度及处理时限设置::Command1_Click()
{
    Picture1->hide();
    const int row = editRow();
    if (row != m_panelRow || !m_grid.record(row))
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
    MSFlexGrid1->closeActiveEditor();
    m_grid.change(row, [&](ListedLevel& l) {
        l.now.postNames = names.join(kJoin);
        l.now.postCodes = codes.join(kJoin);
    });
    // Confirming the panel saves at once through the same path as 保存, and does so for a new level
    // too.
    m_editor.save();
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
