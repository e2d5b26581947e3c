/*
 * Shows the SetupSFXM items in a record grid whose last row is blank for a new item, with an
 * editor below it. A click on a row, through Grid1_Click, either shows a stored item through the
 * editor controller or starts an add. The box bindings move the text boxes to and from a
 * ChargeItemEdit, while showItem, emptyEditor and readOwn handle the option groups the bindings do
 * not cover. Saves and deletes go through ChargeItemRecords; after each one the blank row is made
 * current and Grid1_Click runs again. A subject tree, loaded in onLoad, is toggled as a picker
 * that fills Text2 or Text4, and two Config values turn the class into the charge window or the
 * deposit window.
 */
#include "charges/charge_item_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
#include "subjects/picked_subject.h"
#include "subjects/subject_tree_loader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>

namespace charges {

namespace {

using platform::Icon;

const QString kTable = QStringLiteral("SetupSFXM");
const QString kRate = QStringLiteral("税率");
const QString kNew = QStringLiteral("新增");
const QString kEdit = QStringLiteral("修正");
const QString kDepositClass = QStringLiteral("押金");

const QString kChargeFormat = QStringLiteral(
    "<序  |<项目代号|<项目名称             |<显示名称               |<收费项目类别|<对应科目         "
    "|<票据类型|>税率  |税额对应科目 |<备注      ");
const QString kDepositFormat = QStringLiteral(
    "<序  |<项目代号|<项目名称             |<显示名称               |<收费项目类别|<对应科目         "
    "|<票据类型|>税率  |<税额对应科目 |<备注      ");

// An error box that names the procedure that failed; it is used by the guarded calls of onLoad and
// by the controller's save and delete errors.
shell::ErrorBox procBox(const QString& procedure)
{
    return {shell::ErrorStyle::NumberBlankProc, {}, Icon::None, procedure};
}
// kClickBox reports failures of Grid1_Click; kSortBox reports failures of a list read again after
// a sort or a conflict.
const shell::ErrorBox kClickBox{shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}};
const shell::ErrorBox kSortBox{shell::ErrorStyle::Standard, QStringLiteral("Quenmar2008版"),
                               Icon::Information, {}};
constexpr int kFitMargin = 100;
constexpr int kDepositLoadMargin = 90;

// The controller's message boxes use the config's icon and title for validation messages and the
// question icon for the delete question; save failures name Command1_Click and delete failures
// name Command2_Click.
shell::WindowBoxes boxesOf(const ChargeItemEditor::Config& config)
{
    shell::WindowBoxes b = shell::WindowBoxes::with(config.msgIcon, Icon::Question,
                                                    procBox(QStringLiteral("Command1_Click")), config.msgTitle);
    b.setDeleteError(procBox(QStringLiteral("Command2_Click")));
    b.setQuestionTitle(shell::promptTitle());
    return b;
}

// The engine's own refusal of a taken code: no icon, the program title, in
// the deposit window too.
shell::WindowBoxes codeRepeatedBox()
{
    return shell::WindowBoxes::plain();
}

// The grid's rate text: Null shows "0", and any other value is shown with two places, so 6 shows
// "6.00" and 0.5 shows "0.50".
QString rateText(const QVariant& rate)
{
    return rate.isNull() ? QStringLiteral("0") : QString::number(rate.toDouble(), 'f', 2);
}

// The rate in its box: two places, and every further place the column keeps,
// so a save of the item shown stores the rate it had.
QString rateBoxText(const QVariant& rate)
{
    // A Null rate shows "0" here as it does in the grid; any other rate keeps the extra places its
    // column holds, so saving the item unchanged writes the same value back.
    return rate.isNull() ? rateText(rate) : shell::numberText(rate, kTable, kRate, 2);
}

// Auto-exclusion is switched off for the moment of the uncheck, because an exclusive radio button
// that is checked cannot be unchecked by itself; this lets a group be left with no choice.
void clearOptions(QRadioButton* const* first, int count)
{
    for (int i = 0; i < count; ++i) {
        first[i]->setAutoExclusive(false);
        first[i]->setChecked(false);
        first[i]->setAutoExclusive(true);
    }
}

// Clears a group, then chooses the first option whose caption is the text;
// a text no caption carries leaves the group without a choice.
void chooseCaption(QRadioButton* const* first, int count, const QString& text)
{
    clearOptions(first, count);
    for (int i = 0; i < count; ++i) {
        if (first[i]->text() == text) {
            first[i]->setChecked(true);
            return;
        }
    }
}

} // namespace

// setupUi runs inside m_grid's initializer through the comma operator, so Grid1 exists before the
// grid wrapper takes it; each record's key is its code.
ChargeItemEditor::ChargeItemEditor(const Config& config, QWidget* parent)
    : shell::SettingsForm(parent),
      m_config(config),
      m_grid((setupUi(this), Grid1), [](const ChargeItem& i) { return QVariant(i.code); }),
      m_boxes(kTable),
      m_editor(boxesOf(config), m_boxes)
{
    setObjectName(config.windowName);
    setWindowTitle(config.caption);
    m_activation.follow(this, [this] { Form_Activate(); }, shell::ActivationHook::AtShow::RecordOnly);

    // The designer's single buttons are gathered into indexed arrays so the handlers can address
    // each group by its index.
    Option1 = {Option1_0_, Option1_1_, Option1_2_, Option1_3_, Option1_4_, Option1_5_, Option1_6_, Option1_7_};
    Option2 = {Option2_0_, Option2_1_};
    Option3 = {Option3_0_, Option3_1_, Option3_2_, Option3_3_, Option3_4_};
    // By default the sort is by code (Option3 index 0, ItemOrder::Code) and the bill kind is the
    // first caption.
    Option3[0]->setChecked(true);
    Option2[0]->setChecked(true);

    shell::setUpGrid(Grid1, config.depositsOnly ? kDepositFormat : kChargeFormat,
                     {.wholeRows = true, .trimHeadings = true});

    using I = ChargeItem;
    // The class and rate cells check m_classLeftEmpty and m_rateLeftEmpty, so a row saved with
    // those fields empty shows empty until the list is read again.
    m_grid.numberColumn(ColNo)
        .blankRowLast()
        .column(ColCode, [](const I& i) { return i.code; })
        .column(ColName, [](const I& i) { return i.name; })
        .column(ColDisplay, [](const I& i) { return i.displayName; })
        .column(ColKind, [this](const I& i) { return m_classLeftEmpty.contains(i.code) ? QString() : i.kind; })
        .column(ColSubject, [](const I& i) { return i.subject; })
        .column(ColBill, [](const I& i) { return i.billKind; })
        .column(ColRate, [this](const I& i) { return m_rateLeftEmpty.contains(i.code) ? QString() : rateText(i.rate); })
        .column(ColTax, [](const I& i) { return i.taxSubject; })
        .column(ColRemark, [](const I& i) { return i.remark; });
    // The blank row from the start: a failed read still lets items be added.
    m_grid.clear();

    TreeView1->setImages(platform::KeyedTree::standardImages());
    TreeView1->setHeaderHidden(true);
    // With the tree over the grid, Picture1 is deleted and its pointers are nulled, so onLoad,
    // Image5_Click and pickerWidget can check for null and use the tree directly.
    if (config.treeOverGrid) {
        // No panel: the tree lies on the window and drops over the grid.
        TreeView1->setParent(this);
        TreeView1->hide();
        delete Picture1;
        Picture1 = nullptr;
        Label2 = nullptr;
        Image5_0_ = nullptr;
    } else {
        Picture1->hide();
        Image5_0_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
        shell::onClick(Image5_0_, this, [this] { Image5_Click(0); });
    }
    // In the deposit window the class options are hidden and Option4 stands in for them; readOwn
    // writes 押金 no matter which option is checked.
    if (config.depositClass) {
        for (QRadioButton* o : Option1)
            o->hide();
        Option4->show();
        Option4->setChecked(true);
        Command3->setText(QStringLiteral("关闭"));
        Label1_2_->setText(QStringLiteral("备    注"));
    } else {
        Option4->hide();
    }

    using P = shell::StatusPanels;
    // Panels count from 1, as onLoad's 2, 4 and 6 and the default modePanel 7 show: each label is
    // followed by an empty panel for the user's value, and panel 7 is the empty panel left for the
    // mode.
    if (config.namesUserInStatus)
        StatusBar1->setPanels({{P::Text, QStringLiteral("操作员")}, {P::Text, {}, 1},
                               {P::Text, QStringLiteral("部门")}, {P::Text, {}, 1},
                               {P::Text, QStringLiteral("岗位")}, {P::Text, {}, 1},
                               {P::Text, {}}, {P::Date, {}}, {P::Time, {}}});
    else
        StatusBar1->setPanels({{P::Text, QStringLiteral("状态")}, {P::Text, {}},
                               {P::Text, {}, 1}, {P::Date, {}}, {P::Time, {}}});
    shell::showLabelsAsPlainText(StatusBar1);

    bindBoxes();

    m_editor.bindGrid(&m_grid);
    // 删除 is enabled only while a stored item is shown in Browse mode, never for the blank row.
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        StatusBar1->setPanelText(m_config.modePanel, modeText());
        // A stored item's code is never changed.
        Text1_0_->setReadOnly(mode == Mode::Browse);
        Command2->setEnabled(mode == Mode::Browse && shown);
    };
    // Kind, bill kind and the deposit flag are left unset here; readOwn fills them from the option
    // groups just before a save.
    m_editor.editOf = [](const ChargeItem& i) {
        ChargeItemEdit e;
        e.code = i.code;
        e.name = i.name;
        e.displayName = i.displayName;
        e.subject = i.subject;
        e.rate = i.rate;
        e.taxSubject = i.taxSubject;
        e.remark = i.remark;
        return e;
    };
    m_editor.show = [this](const ChargeItem& i) { showItem(i); };
    m_editor.clear = [this] { emptyEditor(); };
    // In the charge window, a group with nothing checked gives nullopt, so that column is not
    // assigned: an insert keeps the column's default and an update keeps the stored value.
    m_editor.readOwn = [this](ChargeItemEdit& e) {
        e.kind = m_config.depositClass ? std::optional<QString>(kDepositClass)
                                       : checkedCaption(Option1.data(), int(Option1.size()));
        e.billKind = checkedCaption(Option2.data(), int(Option2.size()));
        e.markDeposit = m_config.depositsOnly;
        return true;
    };
    m_editor.setWrites(&ChargeItemRecords::insert, &ChargeItemRecords::update, &ChargeItemRecords::remove);
    m_editor.deleteQuestion = [this](const ChargeItem& i) {
        return m_config.deleteQuestionStart + (m_config.deleteQuestionNamesCode ? i.code : i.name)
               + m_config.deleteQuestionEnd;
    };
    // A taken DH gets the window's own message; a duplicate in any other column gets the plain box
    // with 代号重复.
    m_editor.duplicate = [this](const QString& column) {
        if (column == QLatin1String("DH"))
            m_editor.boxes().say(m_config.msgCodeTaken);
        else
            codeRepeatedBox().say(QStringLiteral("代号重复"));
    };
    // When the record has changed since it was read, the whole list is read again in the current
    // order and the blank row becomes current.
    m_editor.readAgainOnConflict = [this] { reloadList(); };
    // After a delete the blank row is current.
    m_editor.removed = [this](const ChargeItem&) {
        makeBlankRowCurrent();
        Grid1_Click();
    };

    // The event filter selects a box's text on focus and turns Enter into a move to the next box.
    for (QObject* box : {static_cast<QObject*>(Text1_0_), static_cast<QObject*>(Text1_1_),
                         static_cast<QObject*>(Text1_2_), static_cast<QObject*>(Text1_3_),
                         static_cast<QObject*>(Text2)})
        box->installEventFilter(this);

    connect(Grid1, &platform::FlexGrid::dataCellClicked, this, [this] { Grid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    for (int i = 0; i < int(Option3.size()); ++i)
        shell::onClick(Option3[i], this, [this, i] { Option3_Click(i); });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
}

// Each binding's checks run in the order they are declared; `named` makes a refusal keep the focus
// in the charge window and move it to the box at fault in the deposit window.
void ChargeItemEditor::bindBoxes()
{
    using E = ChargeItemEdit;
    using Box = shell::BoxBindings<E>::Box;
    // The deposit window's refusals focus the box at fault; the charge
    // window's leave the focus (but the rate's).
    const auto named = [this](Box& b) -> Box& { return m_config.focusNamedBox ? b : b.keepsFocusOnRefusal(); };
    // The code box is written on insert only and always keeps the focus on refusal, in both
    // windows.
    m_boxes.bind(Text1_0_, &E::code)
        .column(QStringLiteral("DH"))
        .named(QStringLiteral("项目代号"))
        .insertOnly()
        .required(m_config.msgCode)
        .keepsFocusOnRefusal();
    named(m_boxes.bind(Text1_1_, &E::name)
              .column(QStringLiteral("XM"))
              .named(QStringLiteral("项目名称"))
              .required(m_config.msgName));
    // A subject picked, its code kept beside the text; one missing from the
    // tree shows empty and saves as none.
    named(m_boxes.bind(Text2, {}, [this](E& e, const QVariant&) { e.subject = subjects::pickedCode(Text2); })
              .shownBy([this](const E& e) { showSubject(Text2, e.subject); }, [this] { showSubject(Text2, {}); })
              .required(m_config.msgSubject, Box::Blanks::Text));
    named(m_boxes.bind(Text3, &E::displayName)
              .column(QStringLiteral("显示名称"))
              .named(QStringLiteral("显示名称"))
              .required(m_config.msgDisplayName));
    // The rate goes in as a number (an empty box is 0, one of blanks no
    // number), shown as stored; a text the column cannot hold is refused by
    // name, never cut. A rate is a percentage: one below 0 or above 100 is a slip.
    m_boxes.bind(Text1_3_, [](const E& e) { return rateBoxText(e.rate); },
                 [this](E& e, const QVariant&) { e.rate = rate().value; })
        .check([this] { return rate().fault != shell::NumberFault::NotANumber; }, QStringLiteral("请输入数字"))
        .number(shell::kAnyNumber, QStringLiteral("请输入数字"), kRate, kRate)
        .check(
            [this] {
                const shell::ColumnNumber r = rate();
                return !r.ok() || (r.value >= 0 && r.value <= 100);
            },
            m_config.msgRate);
    m_boxes.bind(Text1_2_, &E::remark).column(QStringLiteral("bz")).named(QStringLiteral("备注"));
    // The tax subject has no `required`, so it may be saved empty.
    m_boxes.bind(Text4, {}, [this](E& e, const QVariant&) { e.taxSubject = subjects::pickedCode(Text4); })
        .shownBy([this](const E& e) { showSubject(Text4, e.taxSubject); }, [this] { showSubject(Text4, {}); });
}

// Listing and tree loading are each guarded, so a failed read still leaves the blank row current
// and ready for an add.
void ChargeItemEditor::onLoad()
{
    shell::centreInMainWindowSoon(this);
    if (m_config.namesUserInStatus) {
        const shell::LoginPost& u = shell::currentUser();
        StatusBar1->setPanelText(2, u.UserName);
        StatusBar1->setPanelText(4, u.UserDeptName);
        StatusBar1->setPanelText(6, u.UserPostName);
    }
    if (Picture1)
        Picture1->setGeometry(shell::twipsRect(45, 60, 11460, 4980));
    // At load the list is read in code order, which matches Option3[0] being checked by the
    // constructor.
    shell::guarded([this] { listItems(ItemOrder::Code, true); }, procBox(QStringLiteral("Form_Load")));
    makeBlankRowCurrent();
    Grid1_Click();
    if (m_config.depositClass)
        Option4->setChecked(true);
    shell::guarded([this] {
        subjects::SubjectTreeSettings s;
        s.clearFirst = true;
        s.rootImage = 1;
        s.childImage = 2;
        s.orphansAtRoot = false;
        subjects::SubjectTreeLoader::load(TreeView1, s);
    }, procBox(QStringLiteral("Form_Load")));
}

void ChargeItemEditor::Form_Activate()
{
    Grid1_Click();
}

// ---------------------------------------------------------------------------
// List

void ChargeItemEditor::listItems(ItemOrder order, bool atLoad)
{
    // m_order is kept so reloadList can read again in the same order; both empty-sets are cleared
    // because a fresh read shows what is stored.
    m_order = order;
    m_rateLeftEmpty.clear();
    m_classLeftEmpty.clear();
    m_grid.setRecords(ChargeItemRecords::list(m_config.depositsOnly, order));
    const int lastCol = Grid1->cols() - 1;
    // After load every column is widened; at load the deposit window widens every column with its
    // own margin, while the charge window stops at ColTax so the remark keeps its designed width.
    if (!atLoad)
        m_grid.widenToText(0, lastCol, kFitMargin);
    else if (m_config.depositsOnly)
        m_grid.widenToText(0, lastCol, kDepositLoadMargin);
    else
        m_grid.widenToText(0, ColTax, kFitMargin); // the remark keeps its width at load
}

void ChargeItemEditor::makeBlankRowCurrent()
{
    // The blank row is made current in the number column and scrolled into view, so Grid1_Click
    // then starts an add.
    const int blank = m_grid.blankRow();
    Grid1->setCurrent(blank, ColNo);
    Grid1->scrollTo(Grid1->model()->index(blank, ColNo));
}

void ChargeItemEditor::reloadList()
{
    shell::guarded([this] { listItems(m_order, false); }, kSortBox);
    makeBlankRowCurrent();
    Grid1_Click();
}

QString ChargeItemEditor::modeText() const
{
    return m_editor.adding() ? kNew : kEdit;
}

// ---------------------------------------------------------------------------
// Row to editor

void ChargeItemEditor::Grid1_Click()
{
    // A click on a heading row does nothing.
    const int r = Grid1->row();
    if (r < Grid1->fixedRows())
        return;
    shell::guarded([&] {
        // The number cell of the clicked row is marked with an arrow.
        m_grid.markNumber(r, QStringLiteral("→"));
        if (m_grid.record(r)) {
            m_editor.showRow(r);
            Text1_1_->setFocus();
            return;
        }
        // The blank row: a new item.
        m_grid.selectRow(r, Grid1->col());
        // startAdd clears the editor through emptyEditor, which in the deposit window proposes a
        // code and locks the box.
        m_editor.startAdd();
        if (Text1_0_->isVisible())
            Text1_0_->setFocus();
    }, kClickBox);
}

void ChargeItemEditor::showItem(const ChargeItem& i)
{
    // A stored kind or bill kind that matches no caption leaves its group with no choice, and
    // saving it unchanged then leaves that column unassigned.
    if (!m_config.depositClass)
        chooseCaption(Option1.data(), int(Option1.size()), i.kind);
    chooseCaption(Option2.data(), int(Option2.size()), i.billKind);
}

void ChargeItemEditor::emptyEditor()
{
    if (!m_config.depositClass)
        clearOptions(Option1.data(), int(Option1.size()));
    clearOptions(Option2.data(), int(Option2.size()));
    // The proposed code is one past the highest all-digit code, with at least two digits: with
    // codes "01", "02" and "07" the proposal is "08". Option2[1] picks the second bill-kind
    // caption.
    if (m_config.proposeCode) {
        // A new deposit item: its code proposed and fixed, its bill kind 收据.
        Text1_0_->setText(ChargeItemRecords::nextDepositCode());
        Text1_0_->setReadOnly(true);
        Option2[1]->setChecked(true);
    }
}

// Gives the tree node's text for a subject code; an empty code, or a code with no node in the
// tree, gives "".
QString ChargeItemEditor::显示科目(const QString& code) const
{
    if (code.isEmpty())
        return {};
    const QTreeWidgetItem* node = TreeView1->node(subjects::SubjectTreeLoader::nodeKey(code));
    return node ? node->text(0) : QString();
}

void ChargeItemEditor::showSubject(QLineEdit* box, const QString& code)
{
    // A subject missing from the tree shows empty and saves as none.
    const QString text = 显示科目(code);
    // The code is stored beside the text only when the tree shows it, so a subject missing from
    // the tree is saved as none.
    subjects::showPicked(box, text, text.isEmpty() ? QString() : code, {});
}

// ---------------------------------------------------------------------------
// Save and delete

std::optional<QString> ChargeItemEditor::checkedCaption(QRadioButton* const* first, int count) const
{
    // The first checked caption wins; with nothing checked the result is nullopt.
    for (int i = 0; i < count; ++i)
        if (first[i]->isChecked())
            return first[i]->text();
    return std::nullopt;
}

// An empty box reads as 0 with no fault; any other text is read against the column's number type
// by readNumber.
shell::ColumnNumber ChargeItemEditor::rate() const
{
    // An empty box is a rate of 0.
    return Text1_3_->text().isEmpty() ? shell::ColumnNumber{shell::NumberFault::None, 0, {}}
                                      : shell::readNumber(Text1_3_->text(), kTable, kRate);
}

void ChargeItemEditor::Command1_Click()
{
    // Whether this was an insert is taken before the save, so the bookkeeping below judges the add
    // as it was when 确定 was pressed.
    const bool inserting = m_editor.adding();
    if (!m_editor.save())
        return;
    // Each save says anew what its row leaves empty: a later one with a rate,
    // or a change, shows what is stored.
    const QString code = m_editor.shownKey().toString();
    // Example: a deposit item inserted with an empty rate box shows neither class nor rate until
    // the list is read again; saving it again with a rate shows the stored rate.
    if (Text1_3_->text().isEmpty())
        m_rateLeftEmpty.insert(code);
    else
        m_rateLeftEmpty.remove(code);
    if (m_config.depositClass && inserting)
        m_classLeftEmpty.insert(code);
    else
        m_classLeftEmpty.remove(code);
    // Only the saved item's row is refreshed, found by its code, and then the columns are widened
    // to fit.
    m_grid.list().refresh(m_grid.list().indexOf(code));
    m_grid.widenToText(0, Grid1->cols() - 1, kFitMargin);
    afterSave();
}

// Grid1_Click starts a new add, which in the deposit window proposes a locked code; the box is
// then unlocked so the user may type over the proposal.
void ChargeItemEditor::afterSave()
{
    // The blank row is current; a proposed code may be overwritten.
    makeBlankRowCurrent();
    Grid1_Click();
    Text1_0_->setReadOnly(false);
    Text1_0_->setFocus();
}

void ChargeItemEditor::Command2_Click()
{
    m_editor.removeShown();
}

void ChargeItemEditor::Command3_Click()
{
    shell::closeForm(this);
}

void ChargeItemEditor::Option3_Click(int index)
{
    // The option index is also the ItemOrder value (0 to 4); any other index is ignored.
    if (index < 0 || index >= int(Option3.size()))
        return;
    shell::guarded([&] {
        listItems(static_cast<ItemOrder>(index), false);
        Grid1->setColAlignment(ColCode, platform::AlignLeftCenter);
        for (int c = 0; c < Grid1->cols(); ++c)
            Grid1->setColAlignment(c, platform::AlignLeftBottom);
    }, kSortBox);
    // The blank row is current and the editor follows it.
    makeBlankRowCurrent();
    Grid1_Click();
}

// ---------------------------------------------------------------------------
// Subject picker

QWidget* ChargeItemEditor::pickerWidget() const
{
    // The picker is the panel when one exists; in the tree-over-grid window it is the tree itself.
    return Picture1 ? static_cast<QWidget*>(Picture1) : static_cast<QWidget*>(TreeView1);
}

bool ChargeItemEditor::pickerShown() const
{
    // Visibility is judged relative to this window, so the answer holds even while the window
    // itself is not shown.
    return pickerWidget()->isVisibleTo(const_cast<ChargeItemEditor*>(this));
}

// While the picker is open, save and delete are disabled; the close button stays enabled in the
// tree-over-grid window.
void ChargeItemEditor::setButtonsForPicker(bool shown)
{
    Command1->setEnabled(!shown);
    Command2->setEnabled(!shown);
    if (!m_config.treeOverGrid)
        Command3->setEnabled(!shown);
}

void ChargeItemEditor::selectNodeFor(const QLineEdit* box, bool scroll)
{
    // Selects the tree node of the code the box already holds; an empty code or a code not in the
    // tree leaves the selection unchanged.
    const QString code = subjects::pickedCode(box);
    if (code.isEmpty())
        return;
    QTreeWidgetItem* node = TreeView1->node(subjects::SubjectTreeLoader::nodeKey(code));
    if (!node)
        return;
    TreeView1->selectNode(node);
    if (scroll)
        TreeView1->scrollToItem(node);
}

void ChargeItemEditor::togglePicker(const QString& target, QLineEdit* box, bool scroll)
{
    QWidget* picker = pickerWidget();
    // Over the grid, the tree takes the grid's position and width and a fixed height converted
    // from twips.
    if (m_config.treeOverGrid) {
        const QRect g = Grid1->geometry();
        TreeView1->setGeometry(g.x(), g.y(), g.width(), 5025 / shell::kTwipsPerPixel);
    }
    m_pickerTarget = target;
    // Each call flips the picker's visibility; the node is selected only when the picker has just
    // been opened.
    picker->setVisible(!pickerShown());
    picker->raise();
    const bool shown = pickerShown();
    if (shown)
        selectNodeFor(box, scroll);
    setButtonsForPicker(shown);
    // Closing the 对应科目 tree on the blank row leaves 删除 off.
    if (!shown && m_config.treeOverGrid && target == QLatin1String("5"))
        Command2->setEnabled(!m_editor.adding());
}

void ChargeItemEditor::Command4_Click()
{
    // The tax picker scrolls to its node only in the panel window; the 对应科目 picker always scrolls.
    togglePicker(QStringLiteral("4"), Text4, !m_config.treeOverGrid);
}

void ChargeItemEditor::Command5_Click()
{
    togglePicker(QStringLiteral("5"), Text2, true);
}

void ChargeItemEditor::Image5_Click(int)
{
    if (!Picture1)
        return;
    Picture1->hide();
    setButtonsForPicker(false);
}

void ChargeItemEditor::TreeView1_DblClick()
{
    // An empty tree or no selected node leaves both boxes as they are.
    if (TreeView1->nodeCount() == 0)
        return;
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node)
        return;
    const QString text = node->text(0);
    const QString code = subjects::SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    const QString name = subjects::SubjectTreeLoader::nameOf(node);
    // Picking a 对应科目 also fills an empty item name with the subject's trimmed name; a name already
    // typed is kept.
    if (m_pickerTarget == QLatin1String("5")) {
        if (Text1_1_->text().isEmpty())
            Text1_1_->setText(name.trimmed());
        subjects::showPicked(Text2, text, code, name);
    } else {
        subjects::showPicked(Text4, text, code, name);
    }
    // The picker closes after a pick, and the buttons it disabled are enabled again.
    pickerWidget()->hide();
    setButtonsForPicker(false);
}

// ---------------------------------------------------------------------------
// Keys

bool ChargeItemEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Line boxes select their text after the focus event has finished, through a zero-delay timer,
    // so the selection is not undone while focus settles; Text2 is left as it is. The remark box
    // is selected at once.
    if (event->type() == QEvent::FocusIn) {
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && line != Text2)
            QTimer::singleShot(0, line, [line] { line->selectAll(); });
        else if (watched == Text1_2_)
            Text1_2_->selectAll();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl unlocks the code box of a new item only (to override a
        // proposed code); an item's code stays as stored.
        if (watched == Text1_0_ && key->key() == Qt::Key_Control && m_editor.adding())
            Text1_0_->setReadOnly(false);
        // Enter is consumed so the box does not act on it, and the focus moves to the next box;
        // the remark first takes the line break.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == Text1_2_) {
                // The remark takes its line break, then the focus moves on.
                Text1_2_->insertPlainText(QStringLiteral("\n"));
            }
            focusNextChild();
            return true;
        }
    }
    return shell::SettingsForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The two windows

namespace {

// The charge window keeps every other Config default: all items, class options shown, the user's
// details in the status bar, the mode in panel 7, the panel picker, and the delete question naming
// the item.
ChargeItemEditor::Config chargeConfig()
{
    ChargeItemEditor::Config c;
    c.windowName = frm收费项目设置::windowName();
    c.caption = QStringLiteral("收费项目设置");
    c.msgCode = QStringLiteral("请输入代号");
    c.msgName = QStringLiteral("请输入项目");
    c.msgSubject = QStringLiteral("请输入对应科目");
    c.msgDisplayName = QStringLiteral("请输入显示名称");
    c.msgCodeTaken = QStringLiteral("该代号已存在,不能新增!");
    c.msgRate = QStringLiteral("请输入0到100之间的税率");
    c.deleteQuestionStart = QStringLiteral("您确定要删除【");
    c.deleteQuestionEnd = QStringLiteral("】收费项目吗？");
    return c;
}

// The deposit window lists deposit items only, proposes and locks a code, fixes the class to 押金,
// drops the tree over the grid, shows the mode in panel 2, focuses the box at fault, and names the
// code in the delete question.
ChargeItemEditor::Config depositConfig()
{
    ChargeItemEditor::Config c;
    c.windowName = frm押金项目设置::windowName();
    c.caption = QStringLiteral("押金收费项目设置");
    c.depositsOnly = true;
    c.proposeCode = true;
    c.modePanel = 2;
    c.depositClass = true;
    c.treeOverGrid = true;
    c.namesUserInStatus = false;
    c.focusNamedBox = true;
    c.msgCode = QStringLiteral("请输入押金项目代号！");
    c.msgName = QStringLiteral("请输入押金项目名称！");
    c.msgSubject = QStringLiteral("请输入对应科目！");
    c.msgDisplayName = QStringLiteral("请输入显示名称！");
    c.msgCodeTaken = QStringLiteral("该代号已存在,不能新增！");
    c.msgRate = QStringLiteral("请输入0到100之间的税率！");
    c.msgIcon = Icon::Information;
    c.msgTitle = shell::promptTitle();
    c.deleteQuestionStart = QStringLiteral("您确定要删除【");
    c.deleteQuestionEnd = QStringLiteral("】押金项目吗？");
    c.deleteQuestionNamesCode = true;
    return c;
}

} // namespace

// Both windows are the one editor class with a different Config.
frm收费项目设置::frm收费项目设置(QWidget* parent) : ChargeItemEditor(chargeConfig(), parent) {}

frm押金项目设置::frm押金项目设置(QWidget* parent) : ChargeItemEditor(depositConfig(), parent) {}

} // namespace charges
