#include "charges/charge_item_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "shell/workspace.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_tree_loader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>

namespace charges {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const QString kTable = QStringLiteral("SetupSFXM");
const QString kNew = QStringLiteral("新增");
const QString kEdit = QStringLiteral("修正");
const QString kDepositClass = QStringLiteral("押金");
const QString kAskTitle = QStringLiteral("系统提示");

const QString kChargeFormat = QStringLiteral(
    "<序  |<项目代号|<项目名称             |<显示名称               |<收费项目类别|<对应科目         "
    "|<票据类型|>税率  |税额对应科目 |<备注      ");
const QString kDepositFormat = QStringLiteral(
    "<序  |<项目代号|<项目名称             |<显示名称               |<收费项目类别|<对应科目         "
    "|<票据类型|>税率  |<税额对应科目 |<备注      ");

shell::ErrorBox procBox(const QString& procedure)
{
    return {shell::ErrorStyle::NumberBlankProc, {}, Icon::None, procedure};
}
const shell::ErrorBox kClickBox{shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}};
const shell::ErrorBox kSortBox{shell::ErrorStyle::Standard, QStringLiteral("Quenmar2008版"),
                               Icon::Information, {}};

QString rateText(const QVariant& rate)
{
    return rate.isNull() ? QStringLiteral("0") : QString::number(rate.toDouble(), 'f', 2);
}

void clearOptions(QRadioButton* const* first, int count)
{
    for (int i = 0; i < count; ++i) {
        first[i]->setAutoExclusive(false);
        first[i]->setChecked(false);
        first[i]->setAutoExclusive(true);
    }
}

} // namespace

ChargeItemEditor::ChargeItemEditor(const Config& config, QWidget* parent)
    : shell::SettingsForm(parent), m_config(config)
{
    setupUi(this);
    setObjectName(config.windowName);
    setWindowTitle(config.caption);

    Option1 = {Option1_0_, Option1_1_, Option1_2_, Option1_3_, Option1_4_, Option1_5_, Option1_6_, Option1_7_};
    Option2 = {Option2_0_, Option2_1_};
    Option3 = {Option3_0_, Option3_1_, Option3_2_, Option3_3_, Option3_4_};
    Option3[0]->setChecked(true);
    Option2[0]->setChecked(true);

    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setFormatString(config.depositsOnly ? kDepositFormat : kChargeFormat);
    for (int c = 0; c < Grid1->cols(); ++c)
        Grid1->setTextMatrix(0, c, Grid1->textMatrix(0, c).trimmed());
    Grid1->setRows(1);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    TreeView1->setImages(platform::KeyedTree::standardImages());
    TreeView1->setHeaderHidden(true);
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
        connect(Image5_0_, &QToolButton::clicked, this, [this] { Image5_Click(0); });
    }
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
    if (config.namesUserInStatus)
        StatusBar1->setPanels({{P::Text, QStringLiteral("操作员")}, {P::Text, {}, 1},
                               {P::Text, QStringLiteral("部门")}, {P::Text, {}, 1},
                               {P::Text, QStringLiteral("岗位")}, {P::Text, {}, 1},
                               {P::Text, {}}, {P::Date, {}}, {P::Time, {}}});
    else
        StatusBar1->setPanels({{P::Text, QStringLiteral("状态")}, {P::Text, {}},
                               {P::Text, {}, 1}, {P::Date, {}}, {P::Time, {}}});
    shell::showLabelsAsPlainText(StatusBar1);

    shell::holdToColumn(Text1_0_, kTable, QStringLiteral("DH"));
    shell::holdToColumn(Text1_1_, kTable, QStringLiteral("XM"));
    shell::holdToColumn(Text3, kTable, QStringLiteral("显示名称"));
    shell::holdToColumn(Text1_2_, kTable, QStringLiteral("bz"));
    shell::holdToLimit(Text1_3_, 5);

    for (QObject* box : {static_cast<QObject*>(Text1_0_), static_cast<QObject*>(Text1_1_),
                         static_cast<QObject*>(Text1_2_), static_cast<QObject*>(Text1_3_),
                         static_cast<QObject*>(Text2)})
        box->installEventFilter(this);

    connect(Grid1, &platform::FlexGrid::dataCellClicked, this, [this] { Grid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QToolButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
    for (int i = 0; i < int(Option3.size()); ++i)
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { Option3_Click(i); });
    connect(TreeView1, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView1_DblClick(); });
}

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
    for (int c = 0; c < Grid1->cols(); ++c)
        Grid1->setFixedAlignment(c, platform::AlignCenterCenter);

    // A failed read still leaves the blank row, so items can be added.
    shell::guarded([this] { listItems(ItemOrder::Code, true); }, procBox(QStringLiteral("Form_Load")));
    if (Grid1->rows() == Grid1->fixedRows() || m_counter != Grid1->rows() - 1) {
        m_counter = Grid1->addRow();
        Grid1->setTextMatrix(m_counter, ColNo, QString::number(m_counter));
    }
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

void ChargeItemEditor::showEvent(QShowEvent* event)
{
    shell::SettingsForm::showEvent(event);
    // Form_Activate: the workspace's activation of this window's frame, when
    // another child window was active before (not every focus change).
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = shell::workspaceArea();
    if (!frame || !area || m_hookedFrame == frame)
        return;
    m_hookedFrame = frame;
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        if (!active)
            return; // the main window lost the focus (a box): no change
        const bool again = active == m_hookedFrame && m_lastActive != m_hookedFrame;
        m_lastActive = active;
        if (again)
            Form_Activate();
    });
    if (area->activeSubWindow() == frame)
        m_lastActive = frame;
}

void ChargeItemEditor::Form_Activate()
{
    Grid1_Click();
}

// ---------------------------------------------------------------------------
// List

void ChargeItemEditor::fillRow(int row, const ChargeItem& i)
{
    const QStringList cells{QString::number(row), i.code, i.name, i.displayName, i.kind, i.subject,
                            i.billKind, rateText(i.rate), i.taxSubject, i.remark};
    for (int c = 0; c < cells.size(); ++c)
        Grid1->setTextMatrix(row, c, cells.at(c));
    Grid1->setRowData(row, QVariant::fromValue(i));
}

void ChargeItemEditor::listItems(ItemOrder order, bool loadFit)
{
    m_order = order;
    const QList<ChargeItem> items = ChargeItemRecords::list(m_config.depositsOnly, order);
    QList<QVariantList> cells;
    QVariantList data;
    cells.reserve(items.size());
    data.reserve(items.size());
    for (const ChargeItem& i : items) {
        cells.append(QVariantList{QString::number(cells.size() + 1), i.code, i.name, i.displayName, i.kind,
                                  i.subject, i.billKind, rateText(i.rate), i.taxSubject, i.remark});
        data.append(QVariant::fromValue(i));
    }
    Grid1->setDataRows(std::move(cells), data);
    m_counter = Grid1->addRow();
    Grid1->setTextMatrix(m_counter, ColNo, QString::number(m_counter));
    const int last = Grid1->rows() - 1;
    if (!loadFit)
        fitColumns(1, last, Grid1->cols() - 1, 100, false);
    else if (m_config.depositsOnly)
        fitColumns(1, last, Grid1->cols() - 1, 90, true);
    else
        fitColumns(1, last, ColTax, 100, false); // the remark keeps its width at load
}

// A column grows to a cell's text when the text reaches its width.
void ChargeItemEditor::fitColumns(int firstRow, int lastRow, int lastCol, int margin, bool strict)
{
    for (int c = 0; c <= lastCol; ++c) {
        int width = Grid1->colWidthTwips(c);
        for (int r = firstRow; r <= lastRow; ++r) {
            const int text = Grid1->textWidthTwips(Grid1->textMatrix(r, c));
            if (strict ? text + margin > width : text >= width)
                width = text + margin;
        }
        if (width != Grid1->colWidthTwips(c))
            Grid1->setColWidthTwips(c, width);
    }
}

void ChargeItemEditor::makeBlankRowCurrent()
{
    Grid1->setCurrent(m_counter, ColNo);
    Grid1->scrollTo(Grid1->model()->index(m_counter, ColNo));
}

void ChargeItemEditor::reloadList()
{
    shell::guarded([this] { listItems(m_order, false); }, kSortBox);
    makeBlankRowCurrent();
    Grid1_Click();
}

void ChargeItemEditor::setMode(Mode mode)
{
    m_mode = mode;
    StatusBar1->setPanelText(m_config.modePanel, modeText());
}

QString ChargeItemEditor::modeText() const
{
    return m_mode == Mode::New ? kNew : kEdit;
}

// ---------------------------------------------------------------------------
// Row to editor

void ChargeItemEditor::Grid1_Click()
{
    const int r = Grid1->row();
    if (r < Grid1->fixedRows())
        return;
    shell::guarded([&] {
        for (int i = 1; i <= m_counter && i < Grid1->rows(); ++i)
            Grid1->setTextMatrix(i, ColNo, QString::number(i));
        Grid1->setTextMatrix(r, ColNo, QStringLiteral("→"));
        if (r < Grid1->rows() - 1) {
            setMode(Mode::Edit);
            Command2->setEnabled(true);
            Text1_0_->setReadOnly(true);
            Text1_1_->setFocus();
        } else {
            setMode(Mode::New);
            Text1_0_->setReadOnly(false);
            if (Text1_0_->isVisible())
                Text1_0_->setFocus();
            Command2->setEnabled(false);
        }
        Text1_0_->setText(Grid1->textMatrix(r, ColCode));
        Text1_1_->setText(Grid1->textMatrix(r, ColName));
        Text1_2_->setPlainText(Grid1->textMatrix(r, ColRemark));
        Text1_3_->setText(Grid1->textMatrix(r, ColRate));
        showSubject(Text4, Grid1->textMatrix(r, ColTax));
        Text3->setText(Grid1->textMatrix(r, ColDisplay));
        showSubject(Text2, Grid1->textMatrix(r, ColSubject));
        if (!m_config.depositClass) {
            clearOptions(Option1.data(), int(Option1.size()));
            for (QRadioButton* o : Option1)
                if (o->text() == Grid1->textMatrix(r, ColKind)) {
                    o->setChecked(true);
                    break;
                }
        }
        clearOptions(Option2.data(), int(Option2.size()));
        for (QRadioButton* o : Option2)
            if (o->text() == Grid1->textMatrix(r, ColBill)) {
                o->setChecked(true);
                break;
            }
        Grid1->selectRow(r);
        if (m_config.proposeCode && m_mode == Mode::New) {
            Text1_0_->setText(ChargeItemRecords::nextDepositCode());
            Text1_0_->setReadOnly(true);
            Option2[1]->setChecked(true);
        }
    }, kClickBox);
}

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
    subjects::showPicked(box, text, text.isEmpty() ? QString() : code, {});
}

// ---------------------------------------------------------------------------
// Save and delete

void ChargeItemEditor::showValidation(const QString& text, QWidget* focus)
{
    platform::ui().message(text, Buttons::Ok, m_config.msgIcon, m_config.msgTitle);
    if (focus && m_config.focusNamedBox)
        focus->setFocus();
}

std::optional<QString> ChargeItemEditor::checkedCaption(QRadioButton* const* first, int count) const
{
    for (int i = 0; i < count; ++i)
        if (first[i]->isChecked())
            return first[i]->text();
    return std::nullopt;
}

void ChargeItemEditor::Command1_Click()
{
    if (shell::isBlank(Text1_0_->text()))
        return showValidation(m_config.msgCode, nullptr);
    if (shell::isBlank(Text1_1_->text()))
        return showValidation(m_config.msgName, Text1_1_);
    if (Text2->text().isEmpty())
        return showValidation(m_config.msgSubject, Text2);
    if (shell::isBlank(Text3->text()))
        return showValidation(m_config.msgDisplayName, Text3);
    // The rate goes in as a number; text the column cannot hold is refused.
    double rate = 0;
    if (!Text1_3_->text().isEmpty()) {
        const std::optional<double> n = shell::numberForColumn(Text1_3_->text(), kTable, QStringLiteral("税率"));
        if (!n) {
            platform::ui().message(QStringLiteral("请输入数字"), Buttons::Ok, m_config.msgIcon, m_config.msgTitle);
            Text1_3_->setFocus();
            return;
        }
        rate = *n;
    }

    ChargeItemEdit e;
    e.code = Text1_0_->text();
    e.name = Text1_1_->text();
    e.displayName = Text3->text();
    e.kind = m_config.depositClass ? std::optional<QString>(kDepositClass)
                                   : checkedCaption(Option1.data(), int(Option1.size()));
    e.subject = subjects::pickedCode(Text2);
    e.billKind = checkedCaption(Option2.data(), int(Option2.size()));
    e.rate = rate;
    e.taxSubject = subjects::pickedCode(Text4);
    e.remark = Text1_2_->toPlainText();
    e.markDeposit = m_config.depositsOnly;

    const int r = Grid1->row();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadList(); };
    conflicts.duplicate = [this](const QString& column) {
        if (column == QLatin1String("DH"))
            platform::ui().message(m_config.msgCodeTaken, Buttons::Ok, m_config.msgIcon, m_config.msgTitle);
        else
            platform::ui().message(QStringLiteral("代号重复"), Buttons::Ok, Icon::None, {});
    };
    shell::guarded([&] {
        QString code = e.code;
        if (m_mode == Mode::New) {
            ChargeItemRecords::insert(e);
            Grid1->setRowData(r, QVariant::fromValue(ChargeItemRecords::stored(e)));
        } else {
            // The row shown is the one written, whatever the code box holds.
            const ChargeItem asRead = Grid1->rowData(r).value<ChargeItem>();
            Grid1->setRowData(r, QVariant::fromValue(ChargeItemRecords::update(e, asRead)));
            code = asRead.code;
        }
        Grid1->setTextMatrix(r, ColCode, code);
        Grid1->setTextMatrix(r, ColName, e.name);
        Grid1->setTextMatrix(r, ColDisplay, e.displayName);
        Grid1->setTextMatrix(r, ColSubject, e.subject);
        if (!m_config.depositClass && e.kind)
            Grid1->setTextMatrix(r, ColKind, *e.kind);
        if (e.billKind)
            Grid1->setTextMatrix(r, ColBill, *e.billKind);
        Grid1->setTextMatrix(r, ColRate,
                             Text1_3_->text().isEmpty() ? QString() : QString::number(rate, 'f', 2));
        Grid1->setTextMatrix(r, ColTax, e.taxSubject);
        Grid1->setTextMatrix(r, ColRemark, e.remark);
        fitColumns(1, Grid1->rows() - 1, Grid1->cols() - 1, 100, false);
        if (r == m_counter) {
            m_counter = Grid1->addRow();
            Grid1->setTextMatrix(m_counter, ColNo, QString::number(m_counter));
        }
        afterSave();
    }, procBox(QStringLiteral("Command1_Click")), conflicts);
}

void ChargeItemEditor::afterSave()
{
    makeBlankRowCurrent();
    Grid1_Click();
    Text1_0_->setReadOnly(false);
    setMode(Mode::New);
    Command2->setEnabled(false);
    Text1_0_->setFocus();
}

void ChargeItemEditor::Command2_Click()
{
    const int r = Grid1->row();
    if (r < Grid1->fixedRows() || r >= m_counter || Grid1->textMatrix(r, ColCode).isEmpty())
        return;
    const QString question = m_config.deleteQuestionStart + Grid1->textMatrix(r, m_config.deleteQuestionColumn)
                             + m_config.deleteQuestionEnd;
    if (platform::ui().message(question, Buttons::YesNo, Icon::Question, kAskTitle) != Answer::Yes)
        return;
    Command2->setEnabled(false);
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadList(); };
    shell::guarded([&] {
        ChargeItemRecords::remove(Grid1->rowData(r).value<ChargeItem>(), m_config.depositsOnly);
        Grid1->removeRowAt(r);
        --m_counter;
        makeBlankRowCurrent();
        Grid1_Click();
    }, procBox(QStringLiteral("Command2_Click")), conflicts);
}

void ChargeItemEditor::Command3_Click()
{
    shell::closeForm(this);
}

void ChargeItemEditor::Option3_Click(int index)
{
    if (index < 0 || index >= int(Option3.size()))
        return;
    shell::guarded([&] {
        listItems(static_cast<ItemOrder>(index), false);
        Grid1->setColAlignment(ColCode, platform::AlignLeftCenter);
        for (int c = 0; c < Grid1->cols(); ++c)
            Grid1->setColAlignment(c, platform::AlignLeftBottom);
    }, kSortBox);
    // The blank row is current and the editor follows it: an item left
    // under 修正 would be saved from a row that is no longer current.
    makeBlankRowCurrent();
    Grid1_Click();
}

// ---------------------------------------------------------------------------
// Subject picker

QWidget* ChargeItemEditor::pickerWidget() const
{
    return Picture1 ? static_cast<QWidget*>(Picture1) : static_cast<QWidget*>(TreeView1);
}

bool ChargeItemEditor::pickerShown() const
{
    return pickerWidget()->isVisibleTo(const_cast<ChargeItemEditor*>(this));
}

void ChargeItemEditor::setButtonsForPicker(bool shown)
{
    Command1->setEnabled(!shown);
    Command2->setEnabled(!shown);
    if (!m_config.treeOverGrid)
        Command3->setEnabled(!shown);
}

void ChargeItemEditor::selectNodeFor(const QLineEdit* box, bool scroll)
{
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
    if (m_config.treeOverGrid) {
        const QRect g = Grid1->geometry();
        TreeView1->setGeometry(g.x(), g.y(), g.width(), 5025 / shell::kTwipsPerPixel);
    }
    m_pickerTarget = target;
    picker->setVisible(!pickerShown());
    picker->raise();
    const bool shown = pickerShown();
    if (shown)
        selectNodeFor(box, scroll);
    setButtonsForPicker(shown);
    // Closing the 对应科目 tree on the blank row leaves 删除 off.
    if (!shown && m_config.treeOverGrid && target == QLatin1String("5"))
        Command2->setEnabled(m_mode != Mode::New);
}

void ChargeItemEditor::Command4_Click()
{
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
    if (TreeView1->nodeCount() == 0)
        return;
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node)
        return;
    const QString text = node->text(0);
    const QString code = subjects::SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    if (m_pickerTarget == QLatin1String("5")) {
        if (Text1_1_->text().isEmpty())
            Text1_1_->setText(platform::KeyedTree::nameOf(text).trimmed());
        subjects::showPicked(Text2, text, code, {});
    } else {
        subjects::showPicked(Text4, text, code, {});
    }
    pickerWidget()->hide();
    setButtonsForPicker(false);
}

// ---------------------------------------------------------------------------
// Keys

bool ChargeItemEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && line != Text2)
            QTimer::singleShot(0, line, [line] { line->selectAll(); });
        else if (watched == Text1_2_)
            Text1_2_->selectAll();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl unlocks the code box on the blank row only (to override a
        // proposed code); an item's code stays as stored.
        if (watched == Text1_0_ && key->key() == Qt::Key_Control && m_mode == Mode::New
            && Grid1->row() == m_counter)
            Text1_0_->setReadOnly(false);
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
    c.deleteQuestionStart = QStringLiteral("您确定要删除【");
    c.deleteQuestionEnd = QStringLiteral("】收费项目吗？");
    c.deleteQuestionColumn = ChargeItemEditor::ColName;
    return c;
}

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
    c.msgIcon = Icon::Information;
    c.msgTitle = QStringLiteral("系统提示");
    c.deleteQuestionStart = QStringLiteral("您确定要删除【");
    c.deleteQuestionEnd = QStringLiteral("】押金项目吗？");
    c.deleteQuestionColumn = ChargeItemEditor::ColCode;
    return c;
}

} // namespace

frm收费项目设置::frm收费项目设置(QWidget* parent) : ChargeItemEditor(chargeConfig(), parent) {}

frm押金项目设置::frm押金项目设置(QWidget* parent) : ChargeItemEditor(depositConfig(), parent) {}

} // namespace charges
