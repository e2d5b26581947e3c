/*
 * Lists the live offices in Grid6 and edits one through a record editor bound to the text boxes,
 * the project type combo and a department picker tree. onLoad sets up the grid and calls
 * FillOfficeList, which reads the offices and shows the first; a row click reads that office again
 * by ID before showing it. The editor's insert, update and remove hooks call OfficeRecords with a
 * stamp taken when each runs. m_checksLive gates the lock and interface boxes: it turns true only
 * when an office is shown, and false on 新增, after a delete and after a new office is saved. m_lock
 * holds the lock row as read, and setLock writes guarded by it.
 */
#include "offices/office_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/grid_export_window.h"
#include "shell/input_boxes.h"
#include "shell/operator_panels.h"
#include "shell/window_kit.h"

#include <QPlainTextEdit>

namespace offices {

using platform::Icon;

namespace {

const QString kListTitle = QStringLiteral("管理处信息列表");

// Loading, the list, the lock box and the picker report as the department
// name's read does.
const shell::ErrorBox kLoadBox{shell::ErrorStyle::Standard, QStringLiteral("提示"), Icon::Information, {}};
const shell::ErrorBox kSaveBox{shell::ErrorStyle::CodeFullWidth, shell::promptTitle(), Icon::Information, {}};
const shell::ErrorBox kDeleteBox{shell::ErrorStyle::NumberBlankProc, {}, Icon::None,
                                 QStringLiteral("Command3d22_Click")};
const shell::ErrorBox kInterfaceBox{shell::ErrorStyle::NumberBlankText, {}, Icon::None, {}};
const shell::ErrorBox kExportBox{shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}};

// Prompts and save errors report through kSaveBox; a delete's failure reports through kDeleteBox
// instead, which carries its procedure name.
shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::prompts(kSaveBox);
    b.setDeleteError(kDeleteBox);
    return b;
}

organisation::DepartmentPostPicker::Rules pickerRules()
{
    organisation::DepartmentPostPicker::Rules r;
    r.tree.order = organisation::DepartmentOrder::Code;
    r.tree.superiorRule = organisation::SuperiorRule::LatestStart;
    r.tree.topImage = 1;
    r.tree.childImage = 2;
    r.tree.clearsTree = true;
    r.pickOnDoubleClick = true;
    r.typed = true;
    r.selectsBoxText = true;
    // Over the fields and the list below the 对应部门 row.
    r.place = [](QWidget* tree, QWidget*) { shell::place(tree, 120, 1440, 8895, 7290); };
    r.guarded = [](const std::function<void()>& fn) { shell::guarded(fn, kLoadBox); };
    return r;
}

// A Null value reads as an empty text.
QString text(const QVariant& v)
{
    return v.toString();
}

} // namespace

// setupUi runs inside m_grid's initialiser through the comma operator, because the grid needs
// Grid6 before the body runs; each grid row is keyed by the office's ID.
frm管理处设置::frm管理处设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), Grid6), [](const Office& o) { return QVariant(o.id); }),
      // Read here, not copied at namespace scope: the records' name may not
      // be set yet while this file's own constants are.
      m_boxes(OfficeRecords::table()),
      m_editor(boxes(), m_boxes),
      m_picker({.tree = TreeView1, .treeButton = Command5, .departmentBox = Text9_6_}, pickerRules())
{
    // Slot 10 is the multi-line description box, not a QLineEdit, so it is null here; boxText and
    // setBoxText send index 10 to Text9_10_ instead.
    QLineEdit* lines[kBoxes] = {Text9_0_,  Text9_1_,  Text9_2_,  Text9_3_,  Text9_4_,  Text9_5_,  Text9_6_,
                                Text9_7_,  Text9_8_,  Text9_9_,  nullptr,   Text9_11_, Text9_12_, Text9_13_,
                                Text9_14_, Text9_15_, Text9_16_, Text9_17_, Text9_18_, Text9_19_};
    std::copy(std::begin(lines), std::end(lines), std::begin(Text9));

    bindBoxes();

    m_grid.numberColumn(ColNo)
        .keepLastRow()
        .column(ColCode, [](const Office& o) { return o.code; })
        .column(ColName, [](const Office& o) { return o.name; })
        .column(ColAddress, [](const Office& o) { return o.address; })
        .column(ColDepartment, [](const Office& o) { return o.departmentName; })
        .column(ColHead, [](const Office& o) { return o.head; })
        .column(ColPhone, [](const Office& o) { return o.phone; })
        .column(ColRepairPhone, [](const Office& o) { return o.repairPhone; })
        .column(ColFax, [](const Office& o) { return o.fax; })
        .column(ColContact1, [](const Office& o) { return o.contact1; })
        .column(ColContact2, [](const Office& o) { return o.contact2; })
        .column(ColId, [](const Office& o) { return o.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](Mode, bool) { updateButtons(); };
    // Showing an office is loading it: its lock is read and both boxes act on it.
    m_editor.show = [this](const Office& o) {
        showOwn(o);
        loadLock(o.code);
        setChecksLive(true);
    };
    m_editor.clear = [this] { Combo1->setCurrentIndex(-1); };
    // The bank and its account go together.
    const auto blank = [this](int box) { return shell::isBlank(boxText(box)); };
    // A check passes when it returns true: with a bank typed and the account blank, the first
    // fails, says 请输入银行账号 and puts the focus on the account box.
    m_editor.setChecks({
        {[=] { return blank(15) || !blank(16); }, QStringLiteral("请输入银行账号！"), Text9[16]},
        {[=] { return blank(16) || !blank(15); }, QStringLiteral("请输入开户银行名称！"), Text9[15]},
    });
    m_editor.saveQuestion = [this] {
        return m_editor.adding() ? QStringLiteral("您确定要保存新增的管理项目吗？")
                                 : QStringLiteral("您确定要保存修改的管理项目吗？");
    };
    // Each write takes its stamp at the moment it runs, not when the office was shown.
    m_editor.insert = [](const Office& o) { return OfficeRecords::insert(o, shell::Stamp::now()); };
    m_editor.update = [](const Office& o, const Office& asRead) {
        return OfficeRecords::update(o, asRead, shell::Stamp::now());
    };
    m_editor.remove = [](const Office& asRead) { OfficeRecords::remove(asRead); };
    m_editor.deleteQuestion = [](const Office& o) {
        return QStringLiteral("您确定要删除【") + o.code + QLatin1Char(' ') + text(o.name)
             + QStringLiteral("】管理项目吗？");
    };
    // On a code already taken, the code box is refused so that the user retypes it.
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().refuse(QStringLiteral("项目代号重复，请重新填写！"), Text9[0]);
    };
    m_editor.readAgainOnConflict = [this] { readListAgain(); };
    // After a delete the boxes empty and both check boxes go dead until another office is shown.
    m_editor.removed = [this](const Office&) {
        ClearOfficeFields();
        setChecksLive(false);
        if (m_grid.isEmpty())
            m_grid.selectRow(m_grid.firstRow(), ColCode);
    };
    // now is empty after a delete, so only the message shows; after a save, the row of the stored
    // office widens to its new text.
    m_editor.written = [this](const std::optional<Office>& now) {
        if (!now) {
            m_editor.boxes().say(QStringLiteral("管理项目删除成功！"));
            return;
        }
        m_grid.widenRowToText(m_grid.rowOf(now->id), ColNo, ColContact2);
        if (m_editor.shownJustInserted()) {
            // The code box stays open until the next office is loaded.
            ClearOfficeFields();
            setChecksLive(false);
        }
        m_editor.boxes().say(QStringLiteral("管理项目保存成功！"));
    };

    connect(Grid6, &platform::FlexGrid::dataCellClicked, this, [this] { Grid6_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command3D20, this, [this] { Command3D20_Click(); });
    shell::onClick(Command3D22, this, [this] { Command3D22_Click(); });
    shell::onClick(Command3D8, this, [this] { Command3D8_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Check1, this, [this] { Check1_Click(); });
    shell::onClick(Check2, this, [this] { Check2_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
    updateButtons();
}

void frm管理处设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::showOperatorPanels(StatusBar1);

    shell::setUpGrid(Grid6, QStringLiteral("序|代号|名称|地址|对应部门|负责人|业务电话|维修电话|传真|联系电话一|联系电话二|"),
                     {.hiddenColumns = 1, .wholeRows = true, .centredCells = true});
    FillOfficeList();
    shell::guarded([this] { m_picker.load(); }, kLoadBox);
}

// ClearOfficeFields and forget run first, so that showRow loads the first office from scratch: its
// lock is read and the check boxes come alive.
void frm管理处设置::FillOfficeList()
{
    ClearOfficeFields();
    readListAgain();
    m_editor.forget();
    if (!m_grid.isEmpty())
        m_editor.showRow(m_grid.firstRow());
}

// The live offices again, the office current kept current; a read that
// fails leaves the offices read before it.
void frm管理处设置::readListAgain()
{
    QList<Office> offices;
    shell::guarded([&] { OfficeRecords::listInto(offices); }, kLoadBox);
    // Painting is paused so that the grid redraws once, after both the records and the column
    // widths have changed.
    Grid6->setUpdatesEnabled(false);
    m_grid.setRecords(offices);
    m_grid.widenToText(ColNo, ColContact2);
    Grid6->setUpdatesEnabled(true);
}

void frm管理处设置::bindBoxes()
{
    using shell::Trim;
    // Each box named as its label names it, for a text its column cannot hold.
    const auto trimmed = [this](QLineEdit* box, QVariant Office::*member, const QString& column,
                                const QString& field) -> shell::BoxBindings<Office>::Box& {
        // Returns the binding so that a caller can chain required; asTyped below neither trims nor
        // returns it.
        return m_boxes.bind(box, member).column(column).trim(Trim::Blanks).emptyAsNull().named(field);
    };
    const auto asTyped = [this](QLineEdit* box, QVariant Office::*member, const QString& column,
                                const QString& field) {
        m_boxes.bind(box, member).column(column).emptyAsNull().named(field);
    };
    // Locked once stored: a change keeps the code as read, however long
    // another program stored it.
    m_boxes.bind(Text9_0_, &Office::code)
        .column(QStringLiteral("GYD_DH"))
        .trim(Trim::Blanks)
        .named(QStringLiteral("项目代号"))
        .insertOnly()
        .required(QStringLiteral("项目代号不能为空！"));
    trimmed(Text9_1_, &Office::name, QStringLiteral("GYD_Name"), QStringLiteral("项目名称"))
        .required(QStringLiteral("项目名称不能为空！"));
    trimmed(Text9_2_, &Office::address, QStringLiteral("办公地址"), QStringLiteral("项目地址"))
        .required(QStringLiteral("项目地址不能为空！"));
    trimmed(Text9_3_, &Office::head, QStringLiteral("GYD_fzrName"), QStringLiteral("项目负责人"))
        .required(QStringLiteral("项目负责人不能为空！"));
    trimmed(Text9_4_, &Office::phone, QStringLiteral("GYD_tel"), QStringLiteral("业务电话"));
    trimmed(Text9_5_, &Office::repairPhone, QStringLiteral("GYD_wxtel"), QStringLiteral("维修电话"));
    // The department picked or typed: the picker keeps its code beside the text.
    m_boxes
        .bind(Text9_6_, {},
              [this](Office& o, const QVariant& text) {
                  // An empty box stores Null; otherwise the code comes from the picker, not from
                  // the box, whose text holds the code and the name together.
                  o.departmentCode = text.toString().isEmpty() ? QVariant() : QVariant(m_picker.departmentCode());
              })
        .column(QStringLiteral("对应部门代号"))
        .codePart()
        .named(QStringLiteral("对应部门"))
        .required(QStringLiteral("对应部门不能为空！"))
        .shownBy(
            [this](const Office& o) {
                // A Null code shows no department; otherwise the box gets the code, a blank and
                // the name, and the picker keeps the trimmed code.
                if (o.departmentCode.isNull())
                    m_picker.clearDepartment();
                else
                    m_picker.showDepartment(departmentBoxText(o), shell::trimBlanks(text(o.departmentCode)),
                                            o.departmentName);
            },
            [this] { m_picker.clearDepartment(); });
    trimmed(Text9_7_, &Office::fax, QStringLiteral("传真"), QStringLiteral("传真"));
    trimmed(Text9_8_, &Office::contact1, QStringLiteral("联系电话1"), QStringLiteral("联系电话(一)"));
    trimmed(Text9_9_, &Office::contact2, QStringLiteral("联系电话2"), QStringLiteral("联系电话(二)"));
    // Bound directly because the description box is a plain text edit, which the two helpers
    // above, built for line edits, cannot take.
    m_boxes.bind(Text9_10_, &Office::description)
        .column(QStringLiteral("管理处基本情况"))
        .trim(Trim::Blanks)
        .emptyAsNull()
        .named(QStringLiteral("基本情况"));
    trimmed(Text9_11_, &Office::nameEnglish, QStringLiteral("GYD_Name_eng"), QStringLiteral("英文名称"));
    trimmed(Text9_12_, &Office::addressEnglish, QStringLiteral("办公地址_eng"), QStringLiteral("英文地址"));
    // An amount: never below zero, held to what the column keeps.
    m_boxes.bindNumber(Text9_13_, &Office::settlementBase, QStringLiteral("结帐差额基数"), shell::kNotNegative,
                       QStringLiteral("结帐差额基数"));
    asTyped(Text9_14_, &Office::accountHolder, QStringLiteral("单位名称"), QStringLiteral("银行户名"));
    // A change keeps the bank and the account together in 开户银行: the bank
    // box read first, the account box then settles both.
    const QString& table = OfficeRecords::table();
    // The bank box holds only what 开户银行 leaves after the account and the joining blank: column
    // limits of 50 and 20 give 29.
    m_boxes
        .bind(Text9_15_, [](const Office& o) { return QVariant(bankBoxes(o).first); },
              [](Office& o, const QVariant& bank) { o.bank = bank; })
        .limit(shell::columnLimit(table, QStringLiteral("开户银行")) - 1
               - shell::columnLimit(table, QStringLiteral("银行账号")))
        .named(QStringLiteral("开户银行"));
    m_boxes
        .bind(Text9_16_, [](const Office& o) { return QVariant(bankBoxes(o).second); },
              [this](Office& o, const QVariant& account) {
                  // o.bank still holds the bank box's text here, and adding decides whether that
                  // text is joined with the account into 开户银行 or stored apart.
                  std::tie(o.bank, o.account) = bankColumns(o.bank.toString(), account.toString(), m_editor.adding());
              })
        .column(QStringLiteral("银行账号"))
        .named(QStringLiteral("银行账号"));
    // Emptied with the others, never filled or saved.
    m_boxes.bind(Text9_17_, {}, {});
    asTyped(Text9_18_, &Office::estateAddress, QStringLiteral("不动产地址"), QStringLiteral("不动产地址"));
    asTyped(Text9_19_, &Office::estateDetail, QStringLiteral("不动产详细地址"), QStringLiteral("不动产详细地址"));
    // A type outside the list, or none, chooses nothing; emptying the boxes
    // leaves the type chosen.
    for (int i = 0; i < projectTypes().size(); ++i)
        Combo1->addItem(projectTypes().at(i), i);
    Combo1->setCurrentIndex(-1);
    m_boxes.bind(Combo1, &Office::projectType)
        .clearsTo([this] { return Combo1->currentData(); })
        .required(QStringLiteral("请选择项目类别！"));
}

QString frm管理处设置::boxText(int index) const
{
    return index == 10 ? Text9_10_->toPlainText() : Text9[index]->text();
}

void frm管理处设置::setBoxText(int index, const QString& text)
{
    if (index == 10)
        Text9_10_->setPlainText(text);
    else
        Text9[index]->setText(text);
}

// The code box turns read-only for every shown office, since a stored code is written on insert
// only.
void frm管理处设置::showOwn(const Office& o)
{
    Check2->setChecked(o.interfaceCalls);
    Text9[0]->setReadOnly(true);
}

void frm管理处设置::ClearOfficeFields()
{
    m_boxes.clear();
}

// m_lock is reset first, so that a failed read leaves no row from the previous office and the box
// shows the third state, no row.
void frm管理处设置::loadLock(const QString& officeCode)
{
    m_lock.reset();
    shell::guarded([&] { m_lock = OfficeRecords::lockOf(officeCode); }, kLoadBox);
    showLock();
}

void frm管理处设置::showLock()
{
    const int state = OfficeRecords::lockState(m_lock);
    // The states from lockState map as 2 to partial, 1 to ticked and 0 to cleared.
    Check1->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
    // Only the program shows the third state: a click ticks or clears.
    if (state != 2)
        Check1->setTristate(false);
}

void frm管理处设置::setChecksLive(bool live)
{
    m_checksLive = live;
    updateButtons();
}

// While the department tree is open, the buttons are off; save and delete also need an office
// being added or one shown.
void frm管理处设置::updateButtons()
{
    const bool tree = TreeView1->isVisibleTo(this);
    const bool adding = m_editor.adding();
    const bool shown = m_editor.hasShown();
    Command1->setEnabled(!tree);
    Command3D20->setEnabled(!tree && (adding || shown));
    Command3D22->setEnabled(!tree && (adding || shown));
    Command3D8->setEnabled(!tree);
    Check1->setEnabled(checksLive());
    Check2->setEnabled(checksLive());
}

// The clicked office is read again by ID, so the boxes show what is stored now, and later guarded
// writes compare against that.
void frm管理处设置::Grid6_Click()
{
    const int row = m_grid.currentRow();
    const Office* listed = m_grid.record(row);
    // The blank row kept at the end has no record, so a click on it does nothing.
    if (!listed)
        return;
    const qint64 id = listed->id;
    shell::guarded(
        [&] {
            const std::optional<Office> now = OfficeRecords::find(id);
            if (!now) {
                // Deleted meanwhile: nothing to load, but the click still ends
                // 新增 and the list is read as it now stands.
                if (m_editor.adding())
                    m_editor.cancelAdd();
                m_editor.forget();
                Text9[0]->setReadOnly(true);
                readListAgain();
                return;
            }
            // The row takes the fresh record before it is shown, so that the list and the boxes
            // agree.
            m_grid.replaceAt(row, *now);
            m_editor.showRow(row);
        },
        kLoadBox);
}

void frm管理处设置::Command1_Click()
{
    if (m_editor.adding()) {
        // 取消 reloads nothing: the office shown before 新增 is the one a
        // save changes, with whatever the boxes hold.
        const std::optional<Office> before = m_editor.shownBeforeAdd();
        m_editor.cancelAdd();
        if (before && m_grid.rowOf(before->id) >= 0)
            m_editor.setShown(*before);
        Text9[0]->setReadOnly(true);
        return;
    }
    // The check boxes go dead while adding, since they act only on a stored office.
    setChecksLive(false);
    m_editor.startAdd();
    Text9[0]->setReadOnly(false);
    Text9[0]->setFocus();
}

void frm管理处设置::Command3D20_Click()
{
    // With no office being added and none listed, there is nothing to save.
    if (!m_editor.adding() && m_grid.isEmpty())
        return;
    // The boxes emptied after a new office was added hold the next new one:
    // its save adds it, never rewrites the office just added with its data.
    if (m_editor.shownJustInserted()) {
        // Validation runs before startAdd(false), so a refused box leaves the editor as it was.
        if (!m_editor.validate())
            return;
        m_editor.startAdd(false);
    }
    m_editor.save();
}

void frm管理处设置::Command3D22_Click()
{
    if (m_grid.isEmpty() && m_grid.blankRow() < 0)
        return;
    // A delete acts on the shown stored office, never on the one being added.
    if (m_editor.adding()) {
        m_editor.boxes().say(QStringLiteral("新增状态时不能删除！"));
        return;
    }
    m_editor.removeShown();
}

void frm管理处设置::Check1_Click()
{
    // The third state is dropped first, so a click that leaves the no-row state cannot return to
    // it.
    Check1->setTristate(false);
    if (!checksLive())
        return;
    // checksLive turns true only when an office is shown, so shown() holds one here.
    const QString code = m_editor.shown()->code;
    const bool locked = Check1->checkState() == Qt::Checked;
    const shell::Stamp stamp = shell::Stamp::now();
    shell::Conflicts afterOtherUser;
    // When another user has changed the lock, only the lock is read again, not the list.
    afterOtherUser.readAgain = [this, code] { loadLock(code); };
    // One stamp serves the whole write, so the row's CzyDH and UpdateDate come from the same
    // moment.
    shell::guarded([&] { m_lock = OfficeRecords::setLock(m_lock, code, locked, stamp); }, kLoadBox, afterOtherUser);
}

void frm管理处设置::Check2_Click()
{
    if (!checksLive())
        return;
    // The office as shown is copied before the write, because the guard compares the stored row
    // against it.
    const Office office = *m_editor.shown();
    const bool on = Check2->isChecked();
    shell::guarded(
        [&] {
            // The shared connection is closed and reopened before the flag is written; a failure
            // there skips the write and reports through kInterfaceBox.
            OfficeRecords::reconnect();
            // The returned office becomes the shown one, so the next save is guarded against the
            // new flag.
            m_editor.setShown(OfficeRecords::setInterfaceCalls(office, on));
        },
        kInterfaceBox, m_editor.conflicts());
}

void frm管理处设置::Command5_Click()
{
    // Buttons are refreshed afterwards, because the tree's visibility turns them off.
    m_picker.toggleTree();
    if (TreeView1->isVisibleTo(this) && TreeView1->selectedNode())
        TreeView1->setFocus();
    updateButtons();
}

void frm管理处设置::TreeView1_DblClick()
{
    // A double-click on an empty tree only closes the drop-downs.
    if (TreeView1->nodeCount() > 0)
        m_picker.nodeDoubleClicked();
    m_picker.hideDropDowns();
    updateButtons();
}

void frm管理处设置::Command3D8_Click()
{
    // The grid is written out under the list's title, with errors reported through kExportBox.
    shell::guarded([this] { shell::frmToExcel::exportGrid(Grid6, kListTitle, kListTitle); }, kExportBox);
}

void frm管理处设置::Command2_Click()
{
    shell::closeForm(this);
}

} // namespace offices
