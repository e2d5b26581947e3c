/*
 * Drives the window that pairs each invoicing department with its parking-lot identifier. A click
 * in the department tree reads the department's management office and stored identifier and shows
 * them through the record editor, or starts an add with the office's payee preset. The goods and
 * subject panels fill the locked boxes, each box keeping its code as a property beside its "code
 * name" text, and while a panel is open save and delete wait. The terminal panel lists invoice
 * terminals in a grid for viewing and export. The editor hooks set in the constructor turn save
 * and delete into ParkingIdentifierRecords calls stamped by shell::Stamp::now(), then read the
 * department again.
 */
#include "invoicing/parking_identifier_window.h"

#include "db/db_error.h"
#include "db/guarded_write.h"
#include "invoicing/invoicing_grid_export.h"
#include "invoicing/parking_identifier_rules.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_tree_loader.h"

#include <QKeyEvent>
#include <QPalette>
#include <QTreeWidgetItem>

namespace invoicing {

using organisation::DepartmentEntry;
using P = ParkingIdentifier;

namespace {

// Property holding the code behind a box's text; codeOf reads it, while showCoded and showChoice
// write it.
const char kCodeProperty[] = "parkingCode";
// The text a choice box (Text3, Text6) was given with its code.
const char kPickedTextProperty[] = "parkingPickedText";

// A choice box shows the entry picked, its code kept beside the text.
void showChoice(QLineEdit* box, const QString& text, const QVariant& code)
{
    box->setText(text);
    box->setProperty(kCodeProperty, code);
    // The picked text is kept only when a code came with it; an invalid code leaves none, so
    // chosenCode then falls back to the first word of whatever the box shows.
    box->setProperty(kPickedTextProperty, code.isValid() ? QVariant(text) : QVariant());
}

shell::WindowBoxes windowBoxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::prompts(
        shell::ErrorBox{shell::ErrorStyle::CodeFullWidthRunOn, shell::promptTitle(), platform::Icon::Information, {}});
    // The delete asks under the program's title.
    b.setDeleteTitle(QString());
    return b;
}

// Enter in one of the first boxes goes on to the box of the next index; the
// key itself goes on to the box as well.
class EnterMovesOn : public QObject {
public:
    EnterMovesOn(QList<QLineEdit*> chain, QObject* parent) : QObject(parent), m_chain(std::move(chain)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const int at = m_chain.indexOf(static_cast<QLineEdit*>(watched));
            // The last box of the chain has no next box, so Enter there moves nothing; a box
            // outside the chain gives -1 and is ignored.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && at >= 0 && at + 1 < m_chain.size())
                m_chain.at(at + 1)->setFocus();
        }
        return false;
    }

private:
    QList<QLineEdit*> m_chain;
};

// The terminal panel lays itself out whenever its size changes.
class ResizeHook : public QObject {
public:
    ResizeHook(QObject* parent, std::function<void()> resized) : QObject(parent), m_resized(std::move(resized)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_resized();
        return false;
    }

private:
    std::function<void()> m_resized;
};

// Column indices of the terminal grid; ColEnd is one past the last shown column, the index of the
// empty hidden one.
enum TerminalCol { ColNo, ColName, ColPaper, ColElectronic, ColOrgCode, ColOrgName, ColBank, ColAddress, ColEnd };

// Layout offsets in twips, turned into pixels by shell::twipsToPixels when the terminal panel and
// its grid are placed.
constexpr int kPanelTopTwips = 100;
constexpr int kGridLeftTwips = 60;
constexpr int kGridTopTwips = 435;

} // namespace

// Builds the widgets, binds the boxes to ParkingIdentifier members and fills the editor's hooks;
// m_goods keys each goods item by its charge code.
frm开票部门对应停车场标识设置::frm开票部门对应停车场标识设置(QWidget* parent)
    : shell::SettingsForm(parent), m_boxes(ParkingIdentifierRecords::table()), m_editor(windowBoxes(), m_boxes),
      m_goods([](const ParkingTaxItem& i) { return QVariant(i.chargeCode); })
{
    setupUi(this);
    shell::showLabelsAsPlainText(this);
    // The tree loader has to exist before onLoad calls its load and before a node click asks it
    // for a department.
    m_tree = std::make_unique<InvoicingDepartmentTreeLoader>(TreeView1);
    TreeView1->setImages(platform::KeyedTree::standardImages());
    TreeView2->setImages(platform::KeyedTree::standardImages());
    // Each goods entry reads "DH SKXM【SKDH】", built by goodsEntryText from the item's own values.
    m_goodsList = std::make_unique<platform::RecordListBox<ParkingTaxItem>>(
        List1, m_goods,
        [](const ParkingTaxItem& i) { return goodsEntryText(i.chargeCode, i.skxm, i.skdh); });

    // Only the identifier (while none is stored), its description, the
    // payee and the remark are typed; the pickers fill the rest.
    for (QLineEdit* box : {Text1_2_, Text1_3_, Text1_10_, Text1_4_, Text1_5_, Text1_6_, Text2_0_, Text2_1_,
                           Text2_2_, Text2_3_})
        box->setReadOnly(true);
    Text1_9_->setReadOnly(true);
    shell::tabLeavesBox(Text1_9_);
    // Each entry carries whether it authorises.
    Combo1->addItem(QStringLiteral("授权"), true);
    Combo1->addItem(QStringLiteral("未授权"), false);
    // The terminal button waits for a department; showDepartment enables it.
    Command4->setEnabled(false);
    Command8->setEnabled(false);
    Command9->setEnabled(false);
    Command10->setEnabled(false);
    // One filter object serves the chain; it goes on every box but the last, so Enter in Text1_5_
    // stays there.
    const QList<QLineEdit*> chain{Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_, Text1_5_};
    auto* enter = new EnterMovesOn(chain, this);
    for (int i = 0; i + 1 < chain.size(); ++i)
        chain.at(i)->installEventFilter(enter);

    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::connectItemClick(List1, [this] { List1_Click(); });
    shell::onClick(Command14, this, [this] { Command14_Click(); });
    shell::onClick(Command13, this, [this] { Command13_Click(); });
    shell::onClick(Image1, this, [this] { Image1_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
    shell::onClick(Command11, this, [this] { Command11_Click(); });
    shell::onClick(Command12, this, [this] { Command12_Click(); });
    shell::onClick(Image5, this, [this] { Image5_Click(); });

    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    // The hook is parented to the window, so it lives as long as the window does.
    Picture1->installEventFilter(new ResizeHook(this, [this] { Picture1_Resize(); }));

    // Every terminal cell centred; the last column stays empty and hidden.
    shell::setUpGrid(MSFlexGrid1,
                     QStringLiteral("<序 |<开票部门|<纸票终端 |<电票终端 |<机构代码    |<机构名称                  "
                                    "|<开户行及账号                          |<地址及电话                          |"),
                     {.hiddenColumns = 1, .centredCells = true});
    m_terminals = std::make_unique<platform::RecordGrid<InvoiceTerminal>>(
        MSFlexGrid1, [](const InvoiceTerminal& t) { return QVariant(t.id); });
    // Column 0 numbers the rows; every other shown column reads one InvoiceTerminal member.
    m_terminals->numberColumn(ColNo)
        .column(ColName, [](const InvoiceTerminal& t) { return t.departmentName; })
        .column(ColPaper, [](const InvoiceTerminal& t) { return t.paperTerminal; })
        .column(ColElectronic, [](const InvoiceTerminal& t) { return t.eTerminal; })
        .column(ColOrgCode, [](const InvoiceTerminal& t) { return t.orgCode; })
        .column(ColOrgName, [](const InvoiceTerminal& t) { return t.orgName; })
        .column(ColBank, [](const InvoiceTerminal& t) { return t.bankAccount; })
        .column(ColAddress, [](const InvoiceTerminal& t) { return t.addressPhone; });

    bindBoxes();
    m_editor.modeChanged = [this](shell::EditMode, bool) { updateCommands(); };
    // After the editor shows a record, the combo follows its authorised value (index 0 authorises,
    // 1 does not) and the history box then shows the matching history.
    m_editor.show = [this](const P& r) {
        Combo1->setCurrentIndex(r.isAuthorised() ? 0 : 1);
        showHistory();
    };
    m_editor.saveQuestion = [] { return QStringLiteral("您如确定要保存停车场标识信息吗？"); };
    // The department is never typed: a saved record takes the code of the department shown, or an
    // empty code when none is.
    m_editor.readOwn = [this](P& r) {
        r.department = m_department ? m_department->code : QString();
        return true;
    };
    m_editor.insert = [this](const P& e) {
        return ParkingIdentifierRecords::insert(e, authoriseChosen(), shell::Stamp::now());
    };
    m_editor.update = [this](const P& e, const P& asRead) {
        return ParkingIdentifierRecords::update(e, asRead, authoriseChosen(), shell::Stamp::now());
    };
    m_editor.remove = &ParkingIdentifierRecords::remove;
    // The argument is ignored; the message quotes the typed identifier with trailing blanks cut,
    // as insert compares identifiers: "A1  " is quoted as "A1".
    m_editor.duplicate = [this](const QString&) {
        QString key = Text1_0_->text();
        while (key.endsWith(QLatin1Char(' ')))
            key.chop(1);
        m_editor.boxes().refuse(QStringLiteral("输入的停车场标识代码【") + key + QStringLiteral("】已经存在，请重新输入！"),
                                Text1_0_);
    };
    m_editor.deleteQuestion = [this](const P& r) {
        return QStringLiteral("您确定要删除部门【") + Text2_1_->text() + QStringLiteral("】\n对应的停车场标识【") + r.code
            + QStringLiteral("】的信息？");
    };
    // A nullopt save wrote nothing and says nothing; otherwise the department is read again so the
    // window shows the row as stored.
    m_editor.written = [this](const std::optional<P>& saved) {
        if (!saved)
            return;
        m_editor.boxes().say(QStringLiteral("部门【") + Text2_1_->text() + QStringLiteral("】的停车场标识信息保存成功！"));
        showDepartmentAgain();
    };
    // Reads the department again, which starts an add when no identifier is left for it.
    m_editor.removed = [this](const P& r) {
        platform::ui().message(QStringLiteral("部门【") + Text2_1_->text() + QStringLiteral("】\n对应的停车场标识【")
                                   + r.code + QStringLiteral("】的信息已被删除！"),
                               platform::Buttons::Ok, platform::Icon::None, QString());
        showDepartmentAgain();
    };
    // A stale record on save or delete reloads the department, so the window shows what the rows
    // now hold.
    m_editor.readAgainOnConflict = [this] { showDepartmentAgain(); };
    // Sets the first button state: with no department yet, Frame1, save and delete are disabled.
    updateCommands();
}

frm开票部门对应停车场标识设置::~frm开票部门对应停车场标识设置() = default;

// Each binding ties a box to a ParkingIdentifier member and, where given, a column of the table,
// the name used in messages, and the messages for an empty or too long box.
void frm开票部门对应停车场标识设置::bindBoxes()
{
    using shell::Trim;
    // Locked once stored, and never written by a change.
    m_boxes.bind(Text1_0_, &P::code)
        .column(QStringLiteral("标识"))
        .named(QStringLiteral("停车场标识"))
        .insertOnly()
        .required(QStringLiteral("停车场标识不能为空，必须输入！"));
    m_boxes.bind(Text1_1_, &P::description)
        .column(QStringLiteral("标识说明"))
        .named(QStringLiteral("标识说明"))
        .required(QStringLiteral("停车场标识说明必须输入！"));
    // The goods picker fills these locked boxes and a change writes them
    // all: a text too long for its column is replaced by picking again.
    const QString pickAgain = QStringLiteral("请点击税控商品名称旁的“…”，重新选择税控商品！");
    m_boxes.bind(Text1_2_, &P::goodsName)
        .column(QStringLiteral("商品名称"))
        .trim(Trim::Blanks)
        .named(QStringLiteral("税控商品名称"))
        .whenTooLong(pickAgain)
        .required(QStringLiteral("税控商品名称不能为空！"));
    m_boxes.bind(Text1_3_, &P::goodsCode)
        .column(QStringLiteral("商品编号"))
        .trim(Trim::Blanks)
        .named(QStringLiteral("税控商品编码"))
        .whenTooLong(pickAgain);
    m_boxes.bind(Text1_10_, &P::rate)
        .column(QStringLiteral("税率"))
        .trim(Trim::Blanks)
        .named(QStringLiteral("税率"))
        .whenTooLong(pickAgain);
    // The picker boxes show "code name" and keep the code as data.
    const auto coded = [this](QLineEdit* box, QString P::*member, auto name) {
        m_boxes
            .bind(box, {}, [box, member](P& r, const QVariant&) { r.*member = codeOf(box); })
            .shownBy([this, box, member, name](const P& r) { showCoded(box, r.*member, name(r.*member)); },
                     [this, box] { showCoded(box, QString(), std::nullopt); });
    };
    coded(Text1_4_, &P::chargeItem, &ParkingIdentifierRecords::chargeItemName);
    coded(Text1_5_, &P::subject, &ParkingIdentifierRecords::subjectName);
    // The tax subject is named from the same subject rows as the subject.
    coded(Text1_6_, &P::taxSubject, &ParkingIdentifierRecords::subjectName);
    m_boxes.bind(Text1_7_, &P::payee)
        .column(QStringLiteral("收款方信息"))
        .trim(Trim::Blanks)
        .named(QStringLiteral("收款方信息"))
        .required(QStringLiteral("收款方信息不能为空！"));
    m_boxes.bind(Text1_8_, &P::remark)
        .column(QStringLiteral("备注"))
        .trim(Trim::Blanks)
        .emptyAsNull()
        .named(QStringLiteral("备注"));
}

QList<QLineEdit*> frm开票部门对应停车场标识设置::identifierBoxes() const
{
    return {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_, Text1_5_, Text1_6_, Text1_7_, Text1_8_, Text1_10_};
}

QString frm开票部门对应停车场标识设置::codeOf(const QLineEdit* box)
{
    return box->property(kCodeProperty).toString();
}

// Picked "1001 Parking" with code "1001" gives "1001"; typed over to "2002 other", it gives
// "2002".
QString frm开票部门对应停车场标识设置::chosenCode(const QLineEdit* box)
{
    // A text typed over the one picked stands for the code of its first word.
    const QVariant picked = box->property(kPickedTextProperty);
    return picked.isValid() && picked.toString() == box->text() ? box->property(kCodeProperty).toString()
                                                                : codePart(box->text());
}

QColor frm开票部门对应停车场标识设置::shownNodeColour()
{
    return QColor(0, 192, 192);
}

void frm开票部门对应停车场标识设置::showCoded(QLineEdit* box, const QString& code,
                                              const std::optional<QString>& name)
{
    // Unlike showChoice, leaves the picked-text property as it was; a name found follows the code
    // after one blank.
    box->setProperty(kCodeProperty, code);
    shell::showText(box, codeNameText(code, name));
}

void frm开票部门对应停车场标识设置::onLoad()
{
    // Centred on the screen, not in the main window.
    shell::centreOnScreenSoon(this);
    Text6->clear();
    // The date picker starts at the stamp clock's date and the combo at 授权, before the trees are
    // loaded.
    DTPicker1->setDate(shell::stampClock().date());
    Combo1->setCurrentIndex(0);
    // A failing department statement leaves the tree empty; the window stays usable.
    shell::guarded([this] { m_tree->load(); }, m_editor.boxes().error);
    // Sizes the terminal panel from the window's current size and hides it until Command4 shows
    // it.
    PlaceTerminalPanel();
    loadSubjectTree();
}

// ---- The terminal panel.

void frm开票部门对应停车场标识设置::PlaceTerminalPanel()
{
    // The panel keeps the tree's left margin on both sides and the top margin at top and bottom:
    // left 10 and top 7 in an 800x600 window give 780x586.
    const int left = TreeView1->x();
    const int top = shell::twipsToPixels(kPanelTopTwips);
    Picture1->setGeometry(left, top, width() - 2 * left, height() - 2 * top);
    Picture1->hide();
}

void frm开票部门对应停车场标识设置::Picture1_Resize()
{
    // Keeps Picture2 as a bottom strip, puts Command6 as far from the right edge as Command5 is
    // from the left, centres Label5, and gives the rest to the grid.
    const int w = Picture1->width();
    const int h = Picture1->height();
    Picture2->setGeometry(0, h - Picture2->height(), w, Picture2->height());
    Command6->move(w - Command6->width() - Command5->x(), Command6->y());
    Label5->move((w - Label5->width()) / 2, Label5->y());
    const int gridLeft = shell::twipsToPixels(kGridLeftTwips);
    const int gridTop = shell::twipsToPixels(kGridTopTwips);
    MSFlexGrid1->setGeometry(gridLeft, gridTop, w - 2 * gridLeft, h - gridTop - Picture2->height());
}

void frm开票部门对应停车场标识设置::Command4_Click()
{
    // The panel is shown before the read, so a failing read still leaves it open over the form.
    Picture1->show();
    Picture1->raise();
    QList<InvoiceTerminal> rows;
    // A failing read keeps the rows read before it.
    shell::guarded([&] { InvoiceTerminalRecords::listInto(rows); }, m_editor.boxes().error);
    MSFlexGrid1->setUpdatesEnabled(false);
    m_terminals->setRecords(rows);
    // Columns only grow, for the rest of the window's life.
    m_terminals->widenToText(ColNo, ColAddress);
    MSFlexGrid1->setUpdatesEnabled(true);
}

void frm开票部门对应停车场标识设置::Command6_Click()
{
    Picture1->hide();
}

void frm开票部门对应停车场标识设置::Command5_Click()
{
    // Exports the terminal grid; the paper terminal, electronic terminal and organisation code
    // columns go out as text, and Picture2 is disabled while the export runs.
    GridExport how;
    how.sheet.sheetName = QStringLiteral("开票终端代码表");
    how.sheet.title = QStringLiteral("开票部门对应开票终端代码表");
    how.sheet.line3 = QStringLiteral(" 公司：Veldmark");
    how.sheet.textColumns = {ColPaper, ColElectronic, ColOrgCode};
    how.presetName = QStringLiteral("部门开票终端代码表");
    how.success = QStringLiteral("开票终端代码表导出成功!");
    how.busy = [this](bool busy) { Picture2->setEnabled(!busy); };
    exportInvoicingGrid(MSFlexGrid1, how);
}

void frm开票部门对应停车场标识设置::loadSubjectTree()
{
    // Clears TreeView2 first, then loads the subjects with image 1 on roots and 2 on children; a
    // failure goes to the editor's error box.
    shell::guarded(
        [this] {
            subjects::SubjectTreeSettings s;
            s.clearFirst = true;
            s.rootImage = 1;
            s.childImage = 2;
            subjects::SubjectTreeLoader::load(TreeView2, s);
        },
        m_editor.boxes().error);
}

bool frm开票部门对应停车场标识设置::authoriseChosen() const
{
    // Each combo entry carries its bool, so the order of the items does not matter here.
    return Combo1->currentData().toBool();
}

void frm开票部门对应停车场标识设置::showHistory()
{
    // With nothing shown the box is cleared; otherwise it shows the history of the combo's current
    // choice, so switching the combo swaps granted and revoked.
    const std::optional<P>& shown = m_editor.shown();
    Text1_9_->setPlainText(!shown ? QString() : authoriseChosen() ? shown->granted : shown->revoked);
}

void frm开票部门对应停车场标识设置::updateCommands()
{
    // Saving needs an office: a department without one leaves the frame and both buttons disabled.
    const bool office = m_department && m_office;
    Frame1->setEnabled(office);
    // While a panel is open, m_picking keeps save and delete off.
    Command1->setEnabled(office && !m_picking);
    // A delete needs an identifier shown.
    Command3->setEnabled(office && !m_picking && m_editor.hasShown());
    // The identifier is typed only while nothing is stored; a stored one is locked, matching its
    // insertOnly binding.
    Text1_0_->setReadOnly(m_editor.hasShown());
}

void frm开票部门对应停车场标识设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const DepartmentEntry* d = node ? m_tree->departmentOf(platform::KeyedTree::key(node)) : nullptr;
    if (!d)
        return;
    showDepartment(*d);
}

void frm开票部门对应停车场标识设置::showDepartmentAgain()
{
    // Passes a copy of the stored department, so the argument stays unchanged while showDepartment
    // reassigns m_department.
    if (m_department)
        showDepartment(DepartmentEntry(*m_department));
}

// Clears every shown value and the editor before reading, so a failed read leaves an empty form
// rather than the previous department's values.
void frm开票部门对应停车场标识设置::showDepartment(const DepartmentEntry& department)
{
    Command4->setEnabled(true);
    // A department shown enables 保存 and 删除, unless a panel is still open
    // (one hidden again by the goods button waits no more).
    m_picking = !Picture3->isHidden() || !Picture5->isHidden();
    m_department = department;
    m_office.reset();
    // forget drops the shown record, so hasShown stays false until a stored identifier is shown.
    m_editor.forget();
    for (QLineEdit* box : {Text2_0_, Text2_1_, Text2_2_, Text2_3_})
        box->clear();
    m_boxes.clear();
    Text1_9_->clear();
    shell::showText(Text2_0_, department.code);
    shell::showText(Text2_1_, department.name);
    // Office, identifier and tree mark are read in one guarded step; an error stops the rest and
    // goes to the error box.
    shell::guarded(
        [&] {
            m_office = ParkingIdentifierRecords::officeOf(department.code);
            // updateCommands runs before the message, so the buttons are already off while it
            // shows.
            if (!m_office) {
                updateCommands();
                m_editor.boxes().say(QStringLiteral("开票部门【") + department.name
                                     + QStringLiteral("】没有设置对应的管理处！"));
                return;
            }
            shell::showText(Text2_2_, m_office->code);
            shell::showText(Text2_3_, m_office->name);
            // A stored identifier is shown through the editor and locked by updateCommands; with
            // none, an add starts with the office's payee preset and 授权 selected.
            if (const std::optional<P> stored = ParkingIdentifierRecords::ofDepartment(department.code)) {
                m_editor.showRecord(*stored);
            } else {
                m_editor.startAdd(false);
                shell::showText(Text1_7_, m_office->payee);
                Combo1->setCurrentIndex(0);
            }
            markShownNode(TreeView1->node(InvoicingDepartmentTreeLoader::departmentKey(department.code)));
        },
        m_editor.boxes().error);
    // Runs again after the guarded step, so after an error the buttons still match the state.
    updateCommands();
}

// Only the node marked before and the new one change: each change is a
// model change, and a large tree made a click cost as much as its nodes.
void frm开票部门对应停车场标识设置::markShownNode(QTreeWidgetItem* shown)
{
    // The earlier node is looked up by its key rather than kept as a pointer; an empty key means
    // nothing was marked.
    QTreeWidgetItem* before = m_markedKey.isEmpty() ? nullptr : TreeView1->node(m_markedKey);
    // Clicking the node already marked leaves its colour as is.
    if (before && before != shown)
        before->setBackground(0, TreeView1->palette().brush(QPalette::Base));
    m_markedKey = shown ? platform::KeyedTree::key(shown) : QString();
    if (shown)
        shown->setBackground(0, QBrush(shownNodeColour()));
}

void frm开票部门对应停车场标识设置::Combo1_Click()
{
    // Changing the choice refreshes the history box only while an identifier is in the box.
    if (Text1_0_->text().isEmpty())
        return;
    showHistory();
}

void frm开票部门对应停车场标识设置::Command1_Click()
{
    // Repeats the enabled state, so a click that reaches the handler while the button is off does
    // nothing.
    if (!Command1->isEnabled())
        return;
    m_editor.save();
}

void frm开票部门对应停车场标识设置::Command3_Click()
{
    if (!Command3->isEnabled())
        return;
    m_editor.removeShown();
}

void frm开票部门对应停车场标识设置::Command2_Click()
{
    close();
}

// ---- The goods panel.

void frm开票部门对应停车场标识设置::openPanel(QWidget* panel)
{
    panel->move((width() - panel->width()) / 2, (height() - panel->height()) / 2);
    // setVisible toggles the panel; m_picking is set either way and cleared only by closePanel or
    // the next department shown.
    panel->setVisible(!panel->isVisible());
    panel->raise();
    m_picking = true;
    updateCommands();
}

void frm开票部门对应停车场标识设置::closePanel(QWidget* panel)
{
    panel->hide();
    m_picking = false;
    updateCommands();
}

void frm开票部门对应停车场标识设置::Command7_Click()
{
    if (!m_office) {
        m_editor.boxes().say(QStringLiteral("所选部门没有设置对应的管理处！"));
        return;
    }
    shell::guarded(
        [this] {
            m_goods.setRecords(TaxItemRecords::parkingItemsOf(m_office->code));
            openPanel(Picture3);
            if (Text1_4_->text().isEmpty())
                return;
            // Rebuilds the entry from the boxes in goodsEntryText's shape: code "P01", goods "Fee"
            // and code "304" give "P01 Fee【304】".
            const QString current = codeOf(Text1_4_) + QLatin1Char(' ') + Text1_2_->text() + QStringLiteral("【")
                + Text1_3_->text() + QStringLiteral("】");
            showChoice(Text3, current, codeOf(Text1_4_));
            QStringList entries;
            for (const ParkingTaxItem& i : m_goods.records())
                entries << m_goodsList->text(i);
            // The entry chosen fills the box, as a click does.
            m_goodsList->select(firstContaining(entries, current));
        },
        m_editor.boxes().error);
}

void frm开票部门对应停车场标识设置::List1_Click()
{
    if (const ParkingTaxItem* item = m_goodsList->selected()) {
        showChoice(Text3, m_goodsList->text(*item), item->chargeCode);
    }
}

void frm开票部门对应停车场标识设置::Command14_Click()
{
    shell::guarded(
        [this] {
            // Looks the item up by the code chosen in Text3 (a typed text gives its first word)
            // under the office; with no office an empty office code is used.
            const std::optional<ParkingTaxItem> item
                = TaxItemRecords::parkingItem(m_office ? m_office->code : QString(), chosenCode(Text3));
            if (!item) {
                m_editor.boxes().say(QStringLiteral("所选开票部门的税控收费项目没有设置！"));
                return;
            }
            shell::showText(Text1_2_, item->skxm);
            shell::showText(Text1_3_, item->skdh);
            shell::showText(Text1_10_, item->rate);
            showCoded(Text1_4_, item->chargeCode, item->chargeName);
            // A subject of the charge item that is not found leaves its box empty.
            for (auto [box, code] : {std::pair{Text1_5_, item->subject}, std::pair{Text1_6_, item->taxSubject}}) {
                // A blank code is not looked up, and a code with no subject row gives an empty box
                // rather than a bare code.
                const std::optional<QString> name = code.trimmed().isEmpty()
                    ? std::nullopt
                    : ParkingIdentifierRecords::subjectName(code);
                showCoded(box, name ? code : QString(), name);
            }
            // Reached only when the item was found; a missing item keeps the panel open.
            closePanel(Picture3);
        },
        m_editor.boxes().error);
}

void frm开票部门对应停车场标识设置::Command13_Click()
{
    closePanel(Picture3);
}

void frm开票部门对应停车场标识设置::Image1_Click()
{
    closePanel(Picture3);
}

// ---- The subject panel.

void frm开票部门对应停车场标识设置::openSubjectPanel(QLineEdit* target, const QString& tag)
{
    openPanel(Picture5);
    // Text6 starts with the target's text and code, so confirming without a click keeps both.
    showChoice(Text6, target->text(), target->property(kCodeProperty));
    if (!Text6->text().isEmpty()) {
        // Selects the first node, in tree order, whose text equals the box's text exactly.
        for (QTreeWidgetItem* n : TreeView2->nodesInOrder()) {
            if (n->text(0) == Text6->text()) {
                TreeView2->selectNode(n);
                TreeView2->scrollToItem(n);
                break;
            }
        }
    }
    // The tag tells Command11 which box to fill: "9" for Text1_5_, "10" for Text1_6_.
    Command11->setProperty("tag", tag);
}

void frm开票部门对应停车场标识设置::Command9_Click()
{
    openSubjectPanel(Text1_5_, QStringLiteral("9"));
}

void frm开票部门对应停车场标识设置::Command10_Click()
{
    openSubjectPanel(Text1_6_, QStringLiteral("10"));
}

void frm开票部门对应停车场标识设置::TreeView2_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // The node's key gives the subject code; its text becomes the picked text.
    showChoice(Text6, node->text(0), subjects::SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node)));
}

void frm开票部门对应停车场标识设置::Command11_Click()
{
    const QString tag = Command11->property("tag").toString();
    // An unknown or unset tag fills nothing and only closes the panel.
    QLineEdit* target = tag == QLatin1String("9") ? Text1_5_ : tag == QLatin1String("10") ? Text1_6_ : nullptr;
    if (target) {
        // The text is taken as it stands, with the code chosen.
        target->setProperty(kCodeProperty, chosenCode(Text6));
        shell::showText(target, Text6->text());
    }
    closePanel(Picture5);
}

void frm开票部门对应停车场标识设置::Command12_Click()
{
    closePanel(Picture5);
}

void frm开票部门对应停车场标识设置::Image5_Click()
{
    closePanel(Picture5);
}

} // namespace invoicing
