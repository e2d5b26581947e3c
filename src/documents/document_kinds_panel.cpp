#include "documents/document_kinds_panel.h"

#include "documents/routing_records.h"
#include "shell/input_boxes.h"
#include "shell/window_host.h"
#include "shell/window_kit.h"

#include <utility>

namespace documents {

namespace {

using Mode = shell::EditMode;

const QString kMultiLevel = QStringLiteral("多级");
const QString kSingleLevel = QStringLiteral("单级");

const QString kKindsFormat =
    QStringLiteral("^序  |<文件编号      |<文件名称                        |^通知/公告 |^流程类型 |^审批文件 |");

const QString kRuleTable = QStringLiteral("编码规则");
const QString kSerialDigitsColumn = QStringLiteral("流水号位数");
// The serial a number rule pads is counted in an INT: never more than ten digits.
const shell::NumberMeaning kSerialDigits{false, 10};

QString noticeText(const DocumentKind& k)
{
    return k.announcement ? QStringLiteral("公告") : k.notice ? QStringLiteral("通知") : QString();
}

// A box over a member of the kind a save writes.
template <class W, class M>
shell::BoxBindings<KindEdit>::Box& bindKind(shell::BoxBindings<KindEdit>& boxes, W* box, M DocumentKind::*member)
{
    return boxes.bind(box, [member](const KindEdit& e) { return shell::detail::toBoxValue(e.kind.*member); },
                      [member](KindEdit& e, const QVariant& v) { e.kind.*member = shell::detail::fromBoxValue<M>(v); });
}

} // namespace

DocumentKindsPanel::DocumentKindsPanel(QWidget* parent)
    : shell::Panel(parent),
      m_grid((setupUi(this), MSFlexGrid2), [](const DocumentKind& k) { return QVariant(k.id); }),
      m_boxes(QStringLiteral("XZ文件名称")),
      m_ruleBoxes(kRuleTable),
      m_editor(shell::WindowBoxes::plain(), m_boxes)
{
    shell::setUpGrid(MSFlexGrid2, kKindsFormat,
                     {.widths = {36, 110, 220, 76, 76, 76, 0},
                      .hiddenColumns = 1,
                      .wholeRows = true,
                      .trimHeadings = true});
    Text3->setReadOnly(true);
    setUpEditor();

    // The design state is in place: from here on every change of the box is
    // a change the handler writes, the panel's own included.
    connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });

    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
    const std::initializer_list<std::pair<QAbstractButton*, void (DocumentKindsPanel::*)()>> buttons = {
        {Command4, &DocumentKindsPanel::Command4_Click},   {Command5, &DocumentKindsPanel::Command5_Click},
        {Command6, &DocumentKindsPanel::Command6_Click},   {Command7, &DocumentKindsPanel::Command7_Click},
        {Command8, &DocumentKindsPanel::Command8_Click},   {Command12, &DocumentKindsPanel::Command12_Click},
        {Command13, &DocumentKindsPanel::Command13_Click}, {Command15, &DocumentKindsPanel::Command15_Click},
    };
    for (const auto& [button, handler] : buttons)
        shell::onClick(button, this, [this, handler] { (this->*handler)(); });
    // clicked, not toggled: the panel's own setting of the option converts
    // nothing. Every user's choice (mouse, space, arrow key) presses the
    // option before it is checked, so the press tells which one was selected.
    const std::pair<QRadioButton*, int> options[] = {{Option1_0_, 0}, {Option1_1_, 1}};
    for (const auto& [option, index] : options) {
        connect(option, &QAbstractButton::pressed, this, [this] {
            m_routeOptionAtPress = Option1_0_->isChecked() ? 0 : Option1_1_->isChecked() ? 1 : -1;
        });
        shell::onClick(option, this, [this, index = index] { Option1_Click(index); });
    }
}

void DocumentKindsPanel::join(QWidget* host, shell::PanelContext<DocumentType>& type,
                              shell::PanelContext<DocumentKind>& kind)
{
    shell::Panel::join(host, &type);
    m_type = &type;
    m_kind = &kind;
    m_kind->setEntering(m_editor.adding());
    // A new type being typed: the kind's routing waits.
    connect(&type, &shell::PanelContextBase::enteringChanged, this, [this](bool entering) {
        if (entering)
            Frame2->setEnabled(false);
    });
}

void DocumentKindsPanel::load()
{
    m_grid.clear();
}

void DocumentKindsPanel::shownChanged()
{
    // None: the type is gone from the list; its kinds stay listed, but no
    // new kind goes under it.
    if (m_type->shown())
        readAgain();
    else
        resetKindSide();
}

void DocumentKindsPanel::readAgain()
{
    resetKindSide();
    const std::optional<DocumentType> type = m_type ? m_type->shown() : std::nullopt;
    if (!type) {
        m_grid.clear();
        m_kindsOf = {};
        return;
    }
    shell::guarded([&] { fillKinds(*type); }, shell::ErrorBox::descriptionOnly());
    Command5->setEnabled(true);
    Command6->setEnabled(true);
}

void DocumentKindsPanel::setUpEditor()
{
    using RG = platform::RecordGrid<DocumentKind>;
    m_grid.numberColumn(KindNo, RG::Numbering::AsFilled)
        .column(KindCode, [](const DocumentKind& k) { return k.code; })
        .column(KindName, [](const DocumentKind& k) { return k.name; })
        .column(KindNotice, [](const DocumentKind& k) { return noticeText(k); })
        .column(KindRoute, [](const DocumentKind& k) { return k.routeMode; })
        .column(KindApproval, RG::yesNo([](const DocumentKind& k) { return k.approval; }, QStringLiteral("否")))
        .column(KindId, [](const DocumentKind& k) { return k.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command6, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        const bool adding = mode == Mode::Add;
        Text3->setReadOnly(!adding);
        // Templates belong to a stored kind: none while a new one is typed.
        if (m_kind)
            m_kind->setEntering(adding);
        // Nothing is deleted or handed on for a kind that is not shown.
        for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command7, Command12, Command13})
            w->setEnabled(!adding && shown);
        updateCommand15();
    };
    // The kind is shown before its boxes are set: a box that changes writes
    // to this kind (Check6). The options, check boxes and number rule stay
    // when the boxes are emptied: a new kind takes them.
    bindKind(m_boxes, Text3, &DocumentKind::code)
        .column(QStringLiteral("文件编号"))
        .required(QStringLiteral("请输入文件编号"));
    bindKind(m_boxes, Text4, &DocumentKind::name)
        .column(QStringLiteral("文件名称"))
        .required(QStringLiteral("请输入文件名称"));
    bindKind(m_boxes, Check1, &DocumentKind::approval).keptOnClear();
    bindKind(m_boxes, Check6, &DocumentKind::isPublic).keptOnClear();
    // The number rule's boxes stay as they are when the kind's are emptied: a
    // new kind takes them. The serial's box shows a zero per digit, and its
    // length is the count (a pasted run of digits is a count of thousands).
    m_ruleBoxes.bind(Text7, &NumberRule::header).column(QStringLiteral("文头")).keptOnClear();
    m_ruleBoxes
        .bind(Text8, [](const NumberRule& r) { return QString(r.digits, QLatin1Char('0')); },
              [](NumberRule& r, const QVariant& v) { r.digits = int(shell::characterCount(v.toString())); })
        .keptOnClear();
    m_ruleBoxes.bind(Check2, &NumberRule::year).keptOnClear();
    m_ruleBoxes.bind(Check3, &NumberRule::month).keptOnClear();
    m_ruleBoxes.bind(Check4, &NumberRule::department).keptOnClear();
    m_editor.editOf = [](const DocumentKind& k) { return KindEdit{k, {}}; };
    m_editor.show = [this](const DocumentKind& k) { showKind(k); };
    m_editor.addCheck({[this] { return serialDigits().ok(); },
                       shell::numberFaultMessage(shell::NumberFault::BeyondColumn, kSerialDigitsColumn), Text8});
    m_editor.readOwn = [this](KindEdit& e) {
        e.kind.announcement = Option2_0_->isChecked();
        e.kind.notice = Option2_1_->isChecked();
        e.kind.routeMode = Option1_0_->isChecked() ? kMultiLevel : kSingleLevel;
        e.rule = ruleShown();
        return true;
    };
    m_editor.insert = [this](const KindEdit& e) {
        DocumentKind kind = e.kind;
        // A type gone from the list leaves no type code: the records refuse it.
        const DocumentType* type = kindsType();
        kind.typeCode = type ? type->code : QString();
        return DocumentTypeRecords::insertKind(kind, e.rule, m_rule, shell::Stamp::now());
    };
    m_editor.update = [this](const KindEdit& e, const DocumentKind& asRead) {
        return DocumentTypeRecords::updateKind(e.kind, asRead, e.rule, m_rule, shell::Stamp::now());
    };
    m_editor.remove = &DocumentTypeRecords::deleteKind;
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().say(Text3->text() + QStringLiteral("编号已经存在，请输入新的文件编号"));
    };
    m_editor.readAgainOnConflict = [this] { reloadKinds(); };
    m_editor.emptied = [this] {
        // No kind left to show: nothing may be handed on or written for one;
        // 新增 starts the next kind.
        m_boxes.clear();
        if (m_kind)
            m_kind->show(std::nullopt);
        m_editor.forget();
    };
}

void DocumentKindsPanel::resetKindSide()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command4, Command5, Command6, Command7, Command12, Command13})
        w->setEnabled(false);
    m_editor.forget();
    m_boxes.clear();
    if (m_kind)
        m_kind->show(std::nullopt);
    Frame2->setEnabled(false);
    updateCommand15();
}

void DocumentKindsPanel::fillKinds(const DocumentType& type)
{
    m_kindsOf = type;
    m_grid.setRecords(DocumentTypeRecords::kinds(type.code));
    // The first kind of an empty type can be typed at once.
    if (m_grid.isEmpty())
        m_editor.startAdd(false);
    else
        m_editor.cancelAdd();
}

const DocumentType* DocumentKindsPanel::kindsType() const
{
    return m_type && m_type->shown() ? &*m_type->shown() : nullptr;
}

bool DocumentKindsPanel::kindShown() const
{
    return !m_editor.adding() && m_editor.hasShown();
}

std::optional<DocumentKind> DocumentKindsPanel::shownKind() const
{
    return kindShown() ? m_editor.shown() : std::nullopt;
}

void DocumentKindsPanel::showToTemplates()
{
    if (m_kind)
        m_kind->show(shownKind());
}

void DocumentKindsPanel::updateCommand15()
{
    // Using departments belong to a stored kind that is not public.
    Command15->setEnabled(!Check6->isChecked() && kindShown());
}

void DocumentKindsPanel::MSFlexGrid2_Click()
{
    m_editor.showRow(m_grid.currentRow());
}

void DocumentKindsPanel::showKind(const DocumentKind& kind)
{
    (kind.announcement ? Option2_0_ : kind.notice ? Option2_1_ : Option2_2_)->setChecked(true);
    (kind.routeMode == kMultiLevel ? Option1_0_ : Option1_1_)->setChecked(true);
    if (!kindShown() || m_editor.shown()->id != kind.id)
        return; // the write-back found the kind changed and the list was read again
    updateCommand15();
    Text4->setFocus();
    showToTemplates();
    shell::guarded([this] { 文号(); }, shell::ErrorBox::descriptionOnly());
    Command5->setEnabled(true);
    Frame2->setEnabled(true);
    // A new kind goes under the type whose kinds are listed.
    Command6->setEnabled(kindsType() != nullptr);
}

void DocumentKindsPanel::reloadKinds()
{
    resetKindSide();
    fillKinds(m_kindsOf);
    Command5->setEnabled(true);
    Command6->setEnabled(kindsType() != nullptr);
}

void DocumentKindsPanel::Command6_Click()
{
    if (!m_editor.adding()) {
        m_editor.startAdd();
        Frame2->setEnabled(true);
        Frame3->setEnabled(true);
        if (m_kind)
            m_kind->show(std::nullopt);
        Text3->setFocus();
        return;
    }
    // 取消: the kind shown before, else the current row's, else the last.
    int row = -1;
    if (const std::optional<DocumentKind>& before = m_editor.shownBeforeAdd())
        row = m_grid.rowOf(before->id);
    if (row < 0)
        row = m_grid.currentRow();
    if (row < 0)
        row = MSFlexGrid2->rows() - 1;
    m_editor.showRow(row);
}

void DocumentKindsPanel::Command5_Click()
{
    if (m_editor.save())
        m_editor.showRow(m_grid.rowOf(m_editor.shownKey()));
}

void DocumentKindsPanel::Command4_Click()
{
    m_editor.removeShown();
}

void DocumentKindsPanel::Check6_Click()
{
    updateCommand15();
    // A new kind keeps the value for its save.
    if (!kindShown())
        return;
    const DocumentKind asRead = *m_editor.shown();
    shell::guarded([&] {
        const DocumentKind kind = DocumentTypeRecords::setPublic(asRead, Check6->isChecked());
        m_editor.setShown(kind);
        if (m_kind)
            m_kind->amend(kind);
    }, shell::ErrorBox::descriptionOnly(), m_editor.conflicts());
}

std::optional<shell::HandOver> DocumentKindsPanel::routingHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    const QString key = kind ? kind->code.trimmed() : QString();
    if (key.isEmpty())
        return std::nullopt;
    const bool multi = Option1_0_->isChecked();
    QString heading = key + QLatin1Char(' ') + Text4->text();
    heading.remove(QStringLiteral("\r\n"));
    return shell::HandOver{QStringLiteral("frmXZ文件默认流转路径设置"), key,
                           multi ? QStringLiteral("0") : QStringLiteral("1"),
                           heading.trimmed() + (multi ? QStringLiteral("  多级流转") : QStringLiteral("  单级流转"))};
}

std::optional<shell::HandOver> DocumentKindsPanel::usingDepartmentsHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind || Check6->isChecked())
        return std::nullopt;
    return shell::HandOver{QStringLiteral("frm文件类型的使用部门"), kind->code, {}, Text4->text()};
}

std::optional<shell::HandOver> DocumentKindsPanel::bodyTemplateHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return std::nullopt;
    return shell::HandOver{QStringLiteral("frmXZ文件模板设置"), QString::number(kind->id), {}, Text4->text()};
}

std::optional<shell::HandOver> DocumentKindsPanel::sealHandOver() const
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return std::nullopt;
    return shell::HandOver{QStringLiteral("frm用印设置"), kind->code, QStringLiteral("文件用印"), {}};
}

void DocumentKindsPanel::openSubWindow(const std::optional<shell::HandOver>& handOver)
{
    // What the dialogs write is nothing the kind shown holds: no refill.
    if (handOver)
        shell::guarded([&] { shell::openDialog(*handOver); }, shell::ErrorBox::descriptionOnly());
}

void DocumentKindsPanel::Command7_Click()
{
    openSubWindow(routingHandOver());
}

void DocumentKindsPanel::Option1_Click(int index)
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
        }, shell::ErrorBox::descriptionOnly()))
        return;
    if (count == 0)
        return;
    const QString question = toMulti ? QStringLiteral("已经设置了单级流转的流转环节，是否要改成多级流转？")
                                     : QStringLiteral("已经设置了多级流转的流转环节，是否要改成单级流转？");
    if (!m_editor.boxes().ask(question)) {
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

void DocumentKindsPanel::convertRoute(const QString& mode, const std::function<void(const QString&)>& convert)
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return;
    // The conversion stores the mode too: it is the kind's mode as read from now on.
    DocumentKind now = *kind;
    now.routeMode = mode;
    if (shell::guarded([&] { convert(kind->code); }, shell::ErrorBox::descriptionOnly())) {
        m_editor.setShown(now);
        if (m_kind)
            m_kind->amend(now);
    }
}

void DocumentKindsPanel::多级改单级()
{
    convertRoute(kSingleLevel, [](const QString& code) { RoutingRecords::makeSingleLevel(code); });
}

void DocumentKindsPanel::单级改多级()
{
    convertRoute(kMultiLevel, [](const QString& code) { RoutingRecords::makeMultiLevel(code); });
}

void DocumentKindsPanel::Command15_Click()
{
    openSubWindow(usingDepartmentsHandOver());
}

void DocumentKindsPanel::Command13_Click()
{
    openSubWindow(bodyTemplateHandOver());
}

void DocumentKindsPanel::Command12_Click()
{
    openSubWindow(sealHandOver());
}

void DocumentKindsPanel::Command8_Click()
{
    shell::closeForm(host());
}

// ---------------------------------------------------------------------------
// Number rule

shell::ColumnNumber DocumentKindsPanel::serialDigits() const
{
    return shell::readNumber(QString::number(shell::characterCount(Text8->text())), kRuleTable,
                             kSerialDigitsColumn, kSerialDigits);
}

NumberRule DocumentKindsPanel::ruleShown() const
{
    NumberRule r;
    r.number = Text3->text();
    r.name = Text4->text();
    m_ruleBoxes.readInto(r);
    return r;
}

void DocumentKindsPanel::文号()
{
    m_rule = DocumentTypeRecords::rule(Text3->text(), Text4->text());
    showRule(m_rule);
}

void DocumentKindsPanel::showRule(const NumberRuleAsRead& rule)
{
    m_ruleBoxes.show(rule.shown);
}

} // namespace documents
