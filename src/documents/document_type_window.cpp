#include "documents/document_type_window.h"

#include "documents/routing_records.h"

#include "platform/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>

#include <stdexcept>
#include <utility>

namespace documents {

namespace {

using platform::FlexGrid;
using platform::Icon;
using Mode = shell::EditMode;

// Every handler shows a failure's description in a box with the program title.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::DescriptionOnly, {}, Icon::Information, {}};

const QString kMultiLevel = QStringLiteral("多级");
const QString kSingleLevel = QStringLiteral("单级");

const QString kTypesFormat = QStringLiteral("^序  |<类型编号        |<文件类型                  |");
const QString kKindsFormat =
    QStringLiteral("^序  |<文件编号      |<文件名称                        |^通知/公告 |^流程类型 |^审批文件 |");
const QString kTemplatesFormat = QStringLiteral(
    "<序 |<文件编号          |<附件文件名称                                   |<附件文件类型       |");

// The types' and kinds' messages: no icon, the program title.
shell::WindowBoxes plainBoxes()
{
    return shell::WindowBoxes::with(Icon::None, Icon::None, kErrorBox);
}

// The templates' messages: information boxes with the program title.
shell::WindowBoxes templateBoxes()
{
    shell::WindowBoxes b;
    b.icon = Icon::Information;
    b.error = kErrorBox;
    return b;
}

// One fixed row, every header centred, the last column (the row's ID) hidden;
// data cells keep the format string's alignment.
void setUpGrid(FlexGrid* grid, const QString& format, std::initializer_list<int> widths)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    grid->setRows(1);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    int c = 0;
    for (int w : widths) {
        grid->setColumnWidth(c, w);
        grid->setTextMatrix(0, c, grid->textMatrix(0, c).trimmed());
        ++c;
    }
    for (c = 0; c < grid->cols(); ++c)
        grid->setFixedAlignment(c, platform::AlignCenterCenter);
    grid->setColWidthTwips(grid->cols() - 1, 0);
}

QString noticeText(const DocumentKind& k)
{
    return k.announcement ? QStringLiteral("公告") : k.notice ? QStringLiteral("通知") : QString();
}

void deselect(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

} // namespace

FrmXZ文件类型及名称设置::FrmXZ文件类型及名称设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_typeGrid((setupUi(this), MSFlexGrid1), [](const DocumentType& t) { return QVariant(t.id); }),
      m_typeEditor(plainBoxes()),
      m_kindGrid(MSFlexGrid2, [](const DocumentKind& k) { return QVariant(k.id); }),
      m_kindEditor(plainBoxes()),
      m_templateGrid(MSFlexGrid3, [](const AttachmentTemplate& t) { return QVariant(t.id); }),
      m_templateEditor(templateBoxes())
{
    setObjectName(windowName());

    setUpGrid(MSFlexGrid1, kTypesFormat, {36, 100, 140, 0});
    setUpGrid(MSFlexGrid2, kKindsFormat, {36, 110, 220, 76, 76, 76, 0});
    setUpGrid(MSFlexGrid3, kTemplatesFormat, {30, 80, 150, 90, 0});

    shell::holdToColumn(Text1, QStringLiteral("XZ文件类型"), QStringLiteral("类型编号"));
    shell::holdToColumn(Text2, QStringLiteral("XZ文件类型"), QStringLiteral("类型名称"));
    shell::holdToColumn(Text3, QStringLiteral("XZ文件名称"), QStringLiteral("文件编号"));
    shell::holdToColumn(Text4, QStringLiteral("XZ文件名称"), QStringLiteral("文件名称"));
    shell::holdToColumn(Text7, QStringLiteral("编码规则"), QStringLiteral("文头"));
    shell::holdToColumn(Text6, QStringLiteral("XZ文件附件模板"), QStringLiteral("模板标题"), shell::Trim::Blanks);
    shell::holdToColumn(Combo1->lineEdit(), QStringLiteral("XZ文件附件模板"), QStringLiteral("模板文件类型"),
                        shell::Trim::Blanks);
    deselect(Combo1);
    Text3->setReadOnly(true);

    setUpTypes();
    setUpKinds();
    setUpTemplates();

    // The design state is in place: from here on every change of these boxes
    // is a change the handlers write, the window's own included.
    connect(Check5, &QCheckBox::toggled, this, [this] { Check5_Click(); });
    connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });

    connect(MSFlexGrid1, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(MSFlexGrid2, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    connect(MSFlexGrid3, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid3_Click(); });
    const std::initializer_list<std::pair<QAbstractButton*, void (FrmXZ文件类型及名称设置::*)()>> buttons = {
        {Command1, &FrmXZ文件类型及名称设置::Command1_Click},   {Command2, &FrmXZ文件类型及名称设置::Command2_Click},
        {Command3, &FrmXZ文件类型及名称设置::Command3_Click},   {Command4, &FrmXZ文件类型及名称设置::Command4_Click},
        {Command5, &FrmXZ文件类型及名称设置::Command5_Click},   {Command6, &FrmXZ文件类型及名称设置::Command6_Click},
        {Command7, &FrmXZ文件类型及名称设置::Command7_Click},   {Command8, &FrmXZ文件类型及名称设置::Command8_Click},
        {Command9, &FrmXZ文件类型及名称设置::Command9_Click},   {Command10, &FrmXZ文件类型及名称设置::Command10_Click},
        {Command11, &FrmXZ文件类型及名称设置::Command11_Click}, {Command12, &FrmXZ文件类型及名称设置::Command12_Click},
        {Command13, &FrmXZ文件类型及名称设置::Command13_Click}, {Command14, &FrmXZ文件类型及名称设置::Command14_Click},
        {Command15, &FrmXZ文件类型及名称设置::Command15_Click}, {cmdBrowser, &FrmXZ文件类型及名称设置::cmdBrowser_Click},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    // clicked, not toggled: the window's own setting of the option converts
    // nothing. Every user's choice (mouse, space, arrow key) presses the
    // option before it is checked, so the press tells which one was selected.
    const std::pair<QRadioButton*, int> options[] = {{Option1_0_, 0}, {Option1_1_, 1}};
    for (const auto& [option, index] : options) {
        connect(option, &QAbstractButton::pressed, this, [this] {
            m_routeOptionAtPress = Option1_0_->isChecked() ? 0 : Option1_1_->isChecked() ? 1 : -1;
        });
        connect(option, &QAbstractButton::clicked, this, [this, index = index] { Option1_Click(index); });
    }
}

std::function<void(const KindHandOver&)>& FrmXZ文件类型及名称设置::subWindowOpener()
{
    static std::function<void(const KindHandOver&)> opener;
    return opener;
}

void FrmXZ文件类型及名称设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::guarded([this] { fillTypes(); }, kErrorBox);
    // The types side opens ready for a new type.
    m_typeEditor.startAdd(false);
    shell::guarded([this] { Check5->setChecked(DocumentTypeRecords::customDocumentsAllowed()); }, kErrorBox);
    m_kindGrid.clear();
    m_templateGrid.clear();
}

// ---------------------------------------------------------------------------
// Types

void FrmXZ文件类型及名称设置::setUpTypes()
{
    using Numbering = platform::RecordGrid<DocumentType>::Numbering;
    m_typeGrid.numberColumn(TypeNo, Numbering::AsFilled)
        .column(TypeCode, [](const DocumentType& t) { return t.code; })
        .column(TypeName, [](const DocumentType& t) { return t.name; })
        .column(TypeId, [](const DocumentType& t) { return t.id; });

    m_typeEditor.bindGrid(&m_typeGrid);
    m_typeEditor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_typeEditor.modeChanged = [this](Mode mode, bool shown) { Command3->setEnabled(mode == Mode::Browse && shown); };
    m_typeEditor.show = [this](const DocumentType& t) { showType(t); };
    m_typeEditor.clear = [this] {
        Text1->clear();
        Text2->clear();
    };
    m_typeEditor.setChecks({
        {[this] { return !shell::isBlank(Text1->text()); }, QStringLiteral("请输入类型编号"), Text1},
        {[this] { return !shell::isBlank(Text2->text()); }, QStringLiteral("请输入类型名称"), Text2},
    });
    // Code and name are stored as typed; nothing keeps the code unique.
    m_typeEditor.read = [this] { return std::optional<DocumentType>(DocumentType{0, Text1->text(), Text2->text()}); };
    m_typeEditor.insert = [](const DocumentType& e) {
        return DocumentType{DocumentTypeRecords::insertType(e.code, e.name), e.code, e.name};
    };
    m_typeEditor.update = [](const DocumentType& e, const DocumentType& asRead) {
        DocumentTypeRecords::updateType(asRead.id, e.code, e.name, asRead);
        return DocumentType{asRead.id, e.code, e.name};
    };
    m_typeEditor.remove = [](const DocumentType& asRead) { DocumentTypeRecords::deleteType(asRead); };
    m_typeEditor.reread = [this] { reloadTypes(); };
    m_typeEditor.emptied = [this] {
        // No type left to show: a save can only add one. The kinds stay listed.
        resetKindSide();
        m_typeEditor.startAdd();
    };
}

void FrmXZ文件类型及名称设置::fillTypes()
{
    m_typeGrid.setRecords(DocumentTypeRecords::types());
    // The last row filled stays the grid's current row.
    if (!m_typeGrid.isEmpty())
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, TypeCode);
}

void FrmXZ文件类型及名称设置::MSFlexGrid1_Click()
{
    m_typeEditor.showRow(m_typeGrid.currentRow());
}

void FrmXZ文件类型及名称设置::showType(const DocumentType& type)
{
    resetKindSide();
    Text1->setText(type.code);
    Text2->setText(type.name);
    Text1->setFocus();
    Frame1_1_->setEnabled(true);
    shell::guarded([&] { fillKinds(type); }, kErrorBox);
    Command5->setEnabled(true);
    Command6->setEnabled(true);
}

void FrmXZ文件类型及名称设置::reloadTypes()
{
    resetKindSide();
    m_kindGrid.clear();
    m_kindsOf = {};
    Frame1_1_->setEnabled(false);
    m_typeEditor.startAdd();
    fillTypes();
}

void FrmXZ文件类型及名称设置::Command1_Click()
{
    if (!m_typeEditor.adding()) {
        // The kinds of the type shown before stay listed.
        m_typeEditor.startAdd();
        Frame2->setEnabled(false);
        return;
    }
    int row = m_typeGrid.currentRow();
    if (row < 0)
        row = MSFlexGrid1->rows() - 1;
    if (!m_typeEditor.showRow(row))
        resetKindSide();
}

void FrmXZ文件类型及名称设置::Command2_Click()
{
    if (m_typeEditor.save())
        m_typeEditor.showRow(m_typeGrid.rowOf(m_typeEditor.shownKey()));
}

void FrmXZ文件类型及名称设置::Command3_Click()
{
    m_typeEditor.removeShown();
}

void FrmXZ文件类型及名称设置::Check5_Click()
{
    const bool allowed = Check5->isChecked();
    shell::guarded([&] { DocumentTypeRecords::setCustomDocuments(allowed); }, kErrorBox);
}

// ---------------------------------------------------------------------------
// Kinds

void FrmXZ文件类型及名称设置::setUpKinds()
{
    using RG = platform::RecordGrid<DocumentKind>;
    m_kindGrid.numberColumn(KindNo, RG::Numbering::AsFilled)
        .column(KindCode, [](const DocumentKind& k) { return k.code; })
        .column(KindName, [](const DocumentKind& k) { return k.name; })
        .column(KindNotice, [](const DocumentKind& k) { return noticeText(k); })
        .column(KindRoute, [](const DocumentKind& k) { return k.routeMode; })
        .column(KindApproval, RG::yesNo([](const DocumentKind& k) { return k.approval; }, QStringLiteral("否")))
        .column(KindId, [](const DocumentKind& k) { return k.id; });

    m_kindEditor.bindGrid(&m_kindGrid);
    m_kindEditor.setModeButton(Command6, QStringLiteral("新增"), QStringLiteral("取消"));
    m_kindEditor.modeChanged = [this](Mode mode, bool shown) {
        const bool adding = mode == Mode::Add;
        Text3->setReadOnly(!adding);
        // Templates belong to a stored kind: none while a new one is typed.
        Frame4->setEnabled(!adding);
        // Nothing is deleted or handed on for a kind that is not shown.
        for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command7, Command12, Command13})
            w->setEnabled(!adding && shown);
        updateCommand15();
    };
    m_kindEditor.show = [this](const DocumentKind& k) { showKind(k); };
    // The options, check boxes and number rule stay: a new kind takes them.
    m_kindEditor.clear = [this] {
        Text3->clear();
        Text4->clear();
    };
    m_kindEditor.setChecks({
        {[this] { return !shell::isBlank(Text3->text()); }, QStringLiteral("请输入文件编号"), Text3},
        {[this] { return !shell::isBlank(Text4->text()); }, QStringLiteral("请输入文件名称"), Text4},
    });
    m_kindEditor.read = [this] {
        KindEdit e;
        e.kind.code = Text3->text();
        e.kind.name = Text4->text();
        e.kind.announcement = Option2_0_->isChecked();
        e.kind.notice = Option2_1_->isChecked();
        e.kind.routeMode = Option1_0_->isChecked() ? kMultiLevel : kSingleLevel;
        e.kind.approval = Check1->isChecked();
        e.kind.isPublic = Check6->isChecked();
        e.rule = ruleShown();
        return std::optional<KindEdit>(e);
    };
    m_kindEditor.insert = [this](const KindEdit& e) {
        DocumentKind kind = e.kind;
        // A type gone from the list leaves no type code: the records refuse it.
        const DocumentType* type = kindsType();
        kind.typeCode = type ? type->code : QString();
        kind.id = DocumentTypeRecords::insertKind(kind, e.rule, m_rule);
        return kind;
    };
    m_kindEditor.update = [this](const KindEdit& e, const DocumentKind& asRead) {
        // Code and type of a stored kind never change.
        DocumentKind kind = e.kind;
        kind.id = asRead.id;
        kind.code = asRead.code;
        kind.typeCode = asRead.typeCode;
        NumberRule rule = e.rule;
        rule.number = kind.code;
        DocumentTypeRecords::updateKind(kind, asRead, rule, m_rule);
        return kind;
    };
    m_kindEditor.remove = [](const DocumentKind& asRead) { DocumentTypeRecords::deleteKind(asRead); };
    m_kindEditor.duplicate = [this](const QString&) {
        m_kindEditor.boxes().say(Text3->text() + QStringLiteral("编号已经存在，请输入新的文件编号"));
    };
    m_kindEditor.reread = [this] { reloadKinds(); };
    m_kindEditor.emptied = [this] {
        // No kind left to show: nothing may be handed on or written for one;
        // 新增 starts the next kind.
        Text3->clear();
        Text4->clear();
        resetAttachments();
        m_kindEditor.forget();
    };
}

void FrmXZ文件类型及名称设置::resetKindSide()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command5, Command6, Command7, Command12, Command13,
                                                      Command9, Command10, Command14})
        w->setEnabled(false);
    m_kindEditor.forget();
    Text3->clear();
    Text4->clear();
    resetAttachments();
    Frame2->setEnabled(false);
    updateCommand15();
}

void FrmXZ文件类型及名称设置::fillKinds(const DocumentType& type)
{
    m_kindsOf = type;
    m_kindGrid.setRecords(DocumentTypeRecords::kinds(type.code));
    // The first kind of an empty type can be typed at once.
    if (m_kindGrid.isEmpty())
        m_kindEditor.startAdd(false);
    else
        m_kindEditor.cancelAdd();
}

const DocumentType* FrmXZ文件类型及名称设置::kindsType() const
{
    return m_typeGrid.find(m_kindsOf.id);
}

bool FrmXZ文件类型及名称设置::kindShown() const
{
    return !m_kindEditor.adding() && m_kindEditor.hasShown();
}

std::optional<DocumentKind> FrmXZ文件类型及名称设置::shownKind() const
{
    return kindShown() ? m_kindEditor.shown() : std::nullopt;
}

void FrmXZ文件类型及名称设置::updateCommand15()
{
    // Using departments belong to a stored kind that is not public.
    Command15->setEnabled(!Check6->isChecked() && kindShown());
}

void FrmXZ文件类型及名称设置::MSFlexGrid2_Click()
{
    m_kindEditor.showRow(m_kindGrid.currentRow());
}

void FrmXZ文件类型及名称设置::showKind(const DocumentKind& kind)
{
    // The kind is shown before its boxes are set: a box that changes writes
    // to this kind.
    Text3->setText(kind.code);
    Text4->setText(kind.name);
    (kind.announcement ? Option2_0_ : kind.notice ? Option2_1_ : Option2_2_)->setChecked(true);
    (kind.routeMode == kMultiLevel ? Option1_0_ : Option1_1_)->setChecked(true);
    Check1->setChecked(kind.approval);
    Check6->setChecked(kind.isPublic);
    if (!kindShown() || m_kindEditor.shown()->id != kind.id)
        return; // the write-back found the kind changed and the list was read again
    updateCommand15();
    Text4->setFocus();
    shell::guarded([this] { LoadAttachmentList(); }, kErrorBox);
    shell::guarded([this] { 文号(); }, kErrorBox);
    Command5->setEnabled(true);
    Frame2->setEnabled(true);
    // A new kind goes under the type whose kinds are listed.
    Command6->setEnabled(kindsType() != nullptr);
    Command14->setEnabled(false);
}

void FrmXZ文件类型及名称设置::reloadKinds()
{
    resetKindSide();
    fillKinds(m_kindsOf);
    Command5->setEnabled(true);
    Command6->setEnabled(kindsType() != nullptr);
}

void FrmXZ文件类型及名称设置::Command6_Click()
{
    if (!m_kindEditor.adding()) {
        m_kindEditor.startAdd();
        Frame2->setEnabled(true);
        Frame3->setEnabled(true);
        resetAttachments();
        Text3->setFocus();
        return;
    }
    // 取消: the kind shown before, else the current row's, else the last.
    int row = -1;
    if (const std::optional<DocumentKind>& before = m_kindEditor.shownBeforeAdd())
        row = m_kindGrid.rowOf(before->id);
    if (row < 0)
        row = m_kindGrid.currentRow();
    if (row < 0)
        row = MSFlexGrid2->rows() - 1;
    m_kindEditor.showRow(row);
}

void FrmXZ文件类型及名称设置::Command5_Click()
{
    if (m_kindEditor.save())
        m_kindEditor.showRow(m_kindGrid.rowOf(m_kindEditor.shownKey()));
}

void FrmXZ文件类型及名称设置::Command4_Click()
{
    m_kindEditor.removeShown();
}

void FrmXZ文件类型及名称设置::Check6_Click()
{
    updateCommand15();
    // A new kind keeps the value for its save.
    if (!kindShown())
        return;
    DocumentKind kind = *m_kindEditor.shown();
    const bool asRead = kind.isPublic;
    kind.isPublic = Check6->isChecked();
    shell::guarded([&] {
        DocumentTypeRecords::setPublic(kind.id, kind.isPublic, asRead);
        m_kindEditor.amendShown(kind);
    }, kErrorBox, m_kindEditor.conflicts());
}

std::optional<KindHandOver> FrmXZ文件类型及名称设置::routingHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    const QString key = kind ? kind->code.trimmed() : QString();
    if (key.isEmpty())
        return std::nullopt;
    const bool multi = Option1_0_->isChecked();
    QString heading = key + QLatin1Char(' ') + Text4->text();
    heading.remove(QStringLiteral("\r\n"));
    return KindHandOver{QStringLiteral("frmXZ文件默认流转路径设置"), key, multi ? QStringLiteral("0") : QStringLiteral("1"),
                        heading.trimmed() + (multi ? QStringLiteral("  多级流转") : QStringLiteral("  单级流转"))};
}

std::optional<KindHandOver> FrmXZ文件类型及名称设置::usingDepartmentsHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind || Check6->isChecked())
        return std::nullopt;
    return KindHandOver{QStringLiteral("frm文件类型的使用部门"), kind->code, {}, Text4->text()};
}

std::optional<KindHandOver> FrmXZ文件类型及名称设置::bodyTemplateHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return std::nullopt;
    return KindHandOver{QStringLiteral("frmXZ文件模板设置"), QString::number(kind->id), {}, Text4->text()};
}

std::optional<KindHandOver> FrmXZ文件类型及名称设置::sealHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return std::nullopt;
    return KindHandOver{QStringLiteral("frm用印设置"), kind->code, QStringLiteral("文件用印"), {}};
}

void FrmXZ文件类型及名称设置::openSubWindow(const std::optional<KindHandOver>& handOver)
{
    if (handOver && subWindowOpener())
        shell::guarded([&] { subWindowOpener()(*handOver); }, kErrorBox);
}

void FrmXZ文件类型及名称设置::Command7_Click()
{
    openSubWindow(routingHandOver());
}

void FrmXZ文件类型及名称设置::Option1_Click(int index)
{
    // A click on the option already selected chooses nothing: no question
    // and no conversion, and the option stays what the next 确定 stores.
    if (std::exchange(m_routeOptionAtPress, -1) == index)
        return;
    // Only a stored kind shown: a code being typed may name another kind.
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return;
    const bool toMulti = index == 0;
    int count = 0;
    if (!shell::guarded([&] {
            count = toMulti ? RoutingRecords::stepsAtZero(kind->code) : RoutingRecords::stepsAboveZero(kind->code);
        }, kErrorBox))
        return;
    if (count == 0)
        return;
    const QString question = toMulti ? QStringLiteral("已经设置了单级流转的流转环节，是否要改成多级流转？")
                                     : QStringLiteral("已经设置了多级流转的流转环节，是否要改成单级流转？");
    if (!m_kindEditor.boxes().ask(question)) {
        (toMulti ? Option1_1_ : Option1_0_)->setChecked(true);
        return;
    }
    if (toMulti) {
        单级改多级();
        Command7_Click();
    } else {
        多级改单级();
    }
}

void FrmXZ文件类型及名称设置::convertRoute(const QString& mode, const std::function<void(const QString&)>& convert)
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return;
    // The conversion stores the mode too: it is the kind's mode as read from now on.
    DocumentKind now = *kind;
    now.routeMode = mode;
    if (shell::guarded([&] { convert(kind->code); }, kErrorBox))
        m_kindEditor.amendShown(now);
}

void FrmXZ文件类型及名称设置::多级改单级()
{
    convertRoute(kSingleLevel, [](const QString& code) { RoutingRecords::makeSingleLevel(code); });
}

void FrmXZ文件类型及名称设置::单级改多级()
{
    convertRoute(kMultiLevel, [](const QString& code) { RoutingRecords::makeMultiLevel(code); });
}

void FrmXZ文件类型及名称设置::Command15_Click()
{
    openSubWindow(usingDepartmentsHandOver());
}

void FrmXZ文件类型及名称设置::Command13_Click()
{
    openSubWindow(bodyTemplateHandOver());
}

void FrmXZ文件类型及名称设置::Command12_Click()
{
    openSubWindow(sealHandOver());
}

void FrmXZ文件类型及名称设置::Command8_Click()
{
    shell::closeForm(this);
}

// ---------------------------------------------------------------------------
// Number rule

NumberRule FrmXZ文件类型及名称设置::ruleShown() const
{
    NumberRule r;
    r.number = Text3->text();
    r.name = Text4->text();
    r.header = Text7->text();
    r.digits = shell::characterCount(Text8->text());
    r.department = Check4->checkState() == Qt::Checked;
    r.year = Check2->checkState() == Qt::Checked;
    r.month = Check3->checkState() == Qt::Checked;
    return r;
}

void FrmXZ文件类型及名称设置::文号()
{
    m_rule = DocumentTypeRecords::rule(Text3->text(), Text4->text());
    showRule(m_rule);
}

void FrmXZ文件类型及名称设置::showRule(const NumberRuleAsRead& rule)
{
    Text7->setText(rule.shown.header);
    Text8->setText(QString(rule.shown.digits, QLatin1Char('0')));
    Check2->setChecked(rule.shown.year);
    Check3->setChecked(rule.shown.month);
    Check4->setChecked(rule.shown.department);
}

// ---------------------------------------------------------------------------
// Attachment templates

void FrmXZ文件类型及名称设置::setUpTemplates()
{
    m_templateGrid.numberColumn(TplNo)
        .column(TplKind, [](const AttachmentTemplate& t) { return t.kindCode; })
        .column(TplTitle, [](const AttachmentTemplate& t) { return t.title; })
        .column(TplType, [](const AttachmentTemplate& t) { return t.type; })
        .column(TplId, [](const AttachmentTemplate& t) { return t.id; });

    m_templateEditor.bindGrid(&m_templateGrid);
    m_templateEditor.setModeButton(Command11);
    m_templateEditor.modeChanged = [this](Mode mode, bool shown) {
        // 上传 adds in Add mode and replaces the template shown otherwise.
        Command9->setEnabled(mode == Mode::Browse && shown);
        Command10->setEnabled(mode == Mode::Add || shown);
    };
    m_templateEditor.show = [this](const AttachmentTemplate& t) {
        Text6->setText(t.title);
        Combo1->setEditText(t.type);
        Command14->setEnabled(true);
    };
    const auto trimmed = [](const QString& text) { return shell::applyTrim(text, shell::Trim::Blanks); };
    m_templateEditor.setChecks({
        {[this, trimmed] { return !shell::isBlank(trimmed(Text6->text())); }, QStringLiteral("请输入模板文件名称！"),
         Text6},
        {[this, trimmed] { return !shell::isBlank(trimmed(Combo1->currentText())); },
         QStringLiteral("请输入模板文件类型！"), nullptr},
        {[this, trimmed] { return !shell::isBlank(trimmed(Text5->text())); },
         QStringLiteral("请选择需要添加的文件附件！"), nullptr},
    });
    m_templateEditor.read = [this] { return readTemplate(); };
    m_templateEditor.insert = [this](const TemplateEdit& e) {
        // No kind shown names no stored kind: the records refuse it.
        const DocumentKind kind = shownKind().value_or(DocumentKind{});
        const qint64 id = DocumentTypeRecords::insertTemplate(kind.id, kind.code, e.title, e.type, e.content,
                                                              shell::currentUser().UserCode,
                                                              QDateTime::currentDateTime());
        return AttachmentTemplate{id, e.title, e.type, kind.code};
    };
    m_templateEditor.update = [](const TemplateEdit& e, const AttachmentTemplate& asRead) {
        DocumentTypeRecords::replaceTemplate(asRead.id, e.title, e.type, e.content, shell::currentUser().UserCode,
                                             QDateTime::currentDateTime(), asRead);
        return AttachmentTemplate{asRead.id, e.title, e.type, asRead.kindCode};
    };
    m_templateEditor.remove = [](const AttachmentTemplate& asRead) { DocumentTypeRecords::deleteTemplate(asRead); };
    m_templateEditor.reread = [this] { LoadAttachmentList(); };
    m_templateEditor.written = [this](const std::optional<AttachmentTemplate>& t) {
        // Columns grow to the row written and never narrow.
        if (t)
            m_templateGrid.widenRowToText(m_templateGrid.rowOf(t->id), TplNo, TplType);
    };
    // After a delete the list is read again (Command9).
    m_templateEditor.emptied = [this] { m_templateEditor.forget(); };
}

FrmXZ文件类型及名称设置::AttachMode FrmXZ文件类型及名称设置::attachMode() const
{
    if (m_templateEditor.adding())
        return AttachMode::Adding;
    return m_templateEditor.hasShown() ? AttachMode::Selected : AttachMode::Idle;
}

void FrmXZ文件类型及名称设置::idleTemplates()
{
    m_templateEditor.forget();
    m_templateEditor.cancelAdd();
}

void FrmXZ文件类型及名称设置::resetAttachments()
{
    deselect(Combo1);
    Text5->clear();
    Text6->clear();
    m_templateGrid.clear();
    idleTemplates();
    Command14->setEnabled(false);
}

void FrmXZ文件类型及名称设置::LoadAttachmentList()
{
    // 查看 keeps its state.
    idleTemplates();
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return;
    m_templateGrid.setRecords(DocumentTypeRecords::templates(kind->code));
    m_templateGrid.widenToText(TplNo, TplType);
    // The last row filled stays the grid's current row.
    if (!m_templateGrid.isEmpty())
        MSFlexGrid3->setCurrent(MSFlexGrid3->rows() - 1, TplKind);
}

void FrmXZ文件类型及名称设置::cmdBrowser_Click()
{
    const QString file = platform::ui().openFileName({}, {}, {});
    if (!file.isEmpty())
        Text5->setText(file);
}

void FrmXZ文件类型及名称设置::Command11_Click()
{
    Text5->clear();
    Text6->clear();
    deselect(Combo1);
    Command14->setEnabled(false);
    if (m_templateEditor.adding()) {
        m_templateEditor.cancelAdd();
        return;
    }
    m_templateEditor.startAdd(false);
    Text6->setFocus();
}

void FrmXZ文件类型及名称设置::MSFlexGrid3_Click()
{
    Text5->clear();
    Text6->clear();
    deselect(Combo1);
    idleTemplates();
    m_templateEditor.showRow(m_templateGrid.currentRow());
}

std::optional<TemplateEdit> FrmXZ文件类型及名称设置::readTemplate()
{
    TemplateEdit e;
    e.title = shell::applyTrim(Text6->text(), shell::Trim::Blanks);
    e.type = shell::applyTrim(Combo1->currentText(), shell::Trim::Blanks);
    QVariant content;
    // A file that cannot be read has shown its own box.
    if (!shell::StorePictureFile(content, shell::applyTrim(Text5->text(), shell::Trim::Blanks)))
        return std::nullopt;
    e.content = content.toByteArray();
    if (m_templateEditor.adding() && e.content.isEmpty()) {
        m_templateEditor.boxes().say(QStringLiteral("所选附件文件为空，请重新选择！"));
        return std::nullopt;
    }
    return e;
}

void FrmXZ文件类型及名称设置::Command10_Click()
{
    if (!shownKind() || attachMode() == AttachMode::Idle)
        return;
    platform::BusyCursor busy;
    const bool adding = m_templateEditor.adding();
    // In Add mode a further 上传 adds a further template with the same values.
    if (m_templateEditor.save() && adding)
        m_templateEditor.startAdd(false);
}

void FrmXZ文件类型及名称设置::Command9_Click()
{
    if (attachMode() != AttachMode::Selected)
        return;
    if (!m_templateEditor.removeShown())
        return;
    shell::guarded([this] { LoadAttachmentList(); }, kErrorBox);
    deselect(Combo1);
    Text5->clear();
    Text6->clear();
}

QString FrmXZ文件类型及名称设置::bareFileNamePart(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        out += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                   ? QLatin1Char('_')
                   : c;
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        return QStringLiteral("_");
    return out;
}

bool FrmXZ文件类型及名称设置::opensWithDesktop(const QString& type)
{
    static const QStringList kTypes = {QStringLiteral("txt"),  QStringLiteral("doc"),  QStringLiteral("xls"),
                                       QStringLiteral("bmp"),  QStringLiteral("jpg"),  QStringLiteral("gif"),
                                       QStringLiteral("docx"), QStringLiteral("xlsx"), QStringLiteral("pdf"),
                                       QStringLiteral("png")};
    return kTypes.contains(type, Qt::CaseInsensitive);
}

void FrmXZ文件类型及名称设置::Command14_Click()
{
    // 查看 opens the grid's current row, whatever is shown.
    const AttachmentTemplate* t = m_templateGrid.current();
    if (!t)
        return;
    const qint64 id = t->id;
    const QString number = t->kindCode;
    const QString type = t->type;
    shell::guarded([&] {
        const QByteArray content = DocumentTypeRecords::templateContent(id);
        if (content.isEmpty())
            return;
        // Only documents are handed to the desktop, never a program or a link.
        if (!opensWithDesktop(type)) {
            shell::infoBox(QStringLiteral("该类型的附件不能直接打开"));
            return;
        }
        const QString folder = QDir(platform::programFolder()).filePath(QStringLiteral("Temp"));
        if (!QDir().mkpath(folder))
            throw std::runtime_error(QStringLiteral("无法创建文件夹 %1").arg(folder).toStdString());
        const QString path =
            QDir(folder).filePath(bareFileNamePart(number) + QLatin1Char('.') + bareFileNamePart(type));
        QString error;
        if (!platform::replaceFile(path, content, &error))
            throw std::runtime_error(error.toStdString());
        if (!platform::ui().openWithDesktop(path))
            throw std::runtime_error(QStringLiteral("无法打开附件文件 %1").arg(path).toStdString());
    }, kErrorBox);
}

} // namespace documents
