#include "documents/document_type_window.h"

#include "documents/routing_records.h"

#include "platform/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QDir>
#include <QLineEdit>

#include <stdexcept>

namespace documents {

namespace {

using platform::FlexGrid;

// Every handler shows a failure's description in a box with the program title.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::Information, {}};

const QString kNew = QStringLiteral("新增");
const QString kCancel = QStringLiteral("取消");
const QString kCancelAdding = QStringLiteral("取消新增");
const QString kMultiLevel = QStringLiteral("多级");
const QString kSingleLevel = QStringLiteral("单级");
const QString kAnnouncement = QStringLiteral("公告");
const QString kNotice = QStringLiteral("通知");
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

const QString kTypesFormat = QStringLiteral("^序  |<类型编号        |<文件类型                  |");
const QString kKindsFormat =
    QStringLiteral("^序  |<文件编号      |<文件名称                        |^通知/公告 |^流程类型 |^审批文件 |");
const QString kTemplatesFormat = QStringLiteral(
    "<序 |<文件编号          |<附件文件名称                                   |<附件文件类型       |");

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

bool hasDataRows(const FlexGrid* grid)
{
    return grid->rows() > grid->fixedRows();
}

bool isDataRow(const FlexGrid* grid, int row)
{
    return row >= grid->fixedRows() && row < grid->rows();
}

void selectRow(FlexGrid* grid, int row)
{
    grid->setCurrent(row, 1);
    grid->selectRow(row);
}

void okBox(const QString& text)
{
    platform::ui().message(text);
}

QString noticeText(const DocumentKind& k)
{
    return k.announcement ? kAnnouncement : k.notice ? kNotice : QString();
}

void deselect(QComboBox* combo)
{
    combo->setCurrentIndex(-1);
    combo->clearEditText();
}

} // namespace

FrmXZ文件类型及名称设置::FrmXZ文件类型及名称设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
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
    // clicked, not toggled: the window's own setting of the option converts nothing.
    connect(Option1_0_, &QAbstractButton::clicked, this, [this] { Option1_Click(0); });
    connect(Option1_1_, &QAbstractButton::clicked, this, [this] { Option1_Click(1); });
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
    setTypeMode(TypeMode::New);
    shell::guarded([this] { Check5->setChecked(DocumentTypeRecords::customDocumentsAllowed()); }, kErrorBox);
    MSFlexGrid2->clearData();
    MSFlexGrid3->clearData();
}

// ---------------------------------------------------------------------------
// Types

void FrmXZ文件类型及名称设置::fillTypes()
{
    const QList<DocumentType> types = DocumentTypeRecords::types();
    QList<QVariantList> cells;
    QVariantList ids;
    m_types.clear();
    for (const DocumentType& t : types) {
        cells.append(QVariantList{QString::number(cells.size() + 1), t.code, t.name, t.id});
        ids.append(t.id);
        m_types.insert(t.id, t);
    }
    MSFlexGrid1->setDataRows(std::move(cells), ids);
    m_typeRow = -1;
    if (hasDataRows(MSFlexGrid1))
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, TypeCode);
}

void FrmXZ文件类型及名称设置::setTypeMode(TypeMode mode)
{
    m_typeMode = mode;
    Command1->setText(mode == TypeMode::New ? kCancel : kNew);
    Command3->setEnabled(mode == TypeMode::Shown);
}

void FrmXZ文件类型及名称设置::MSFlexGrid1_Click()
{
    if (isDataRow(MSFlexGrid1, MSFlexGrid1->row()))
        showType(MSFlexGrid1->row());
}

void FrmXZ文件类型及名称设置::showType(int row)
{
    resetKindSide();
    if (!isDataRow(MSFlexGrid1, row)) {
        // No type left to show: a save can only add one.
        m_typeRow = -1;
        setTypeMode(TypeMode::New);
        return;
    }
    const DocumentType type = m_types.value(MSFlexGrid1->rowData(row).toLongLong());
    m_typeRow = row;
    Text1->setText(type.code);
    Text2->setText(type.name);
    selectRow(MSFlexGrid1, row);
    setTypeMode(TypeMode::Shown);
    Text1->setFocus();
    Frame1_1_->setEnabled(true);
    shell::guarded([&] { fillKinds(type.code); }, kErrorBox);
    Command5->setEnabled(true);
    Command6->setEnabled(true);
}

void FrmXZ文件类型及名称设置::reloadTypes()
{
    resetKindSide();
    MSFlexGrid2->clearData();
    m_kinds.clear();
    Frame1_1_->setEnabled(false);
    Text1->clear();
    Text2->clear();
    setTypeMode(TypeMode::New);
    fillTypes();
}

void FrmXZ文件类型及名称设置::Command1_Click()
{
    if (m_typeMode == TypeMode::Shown) {
        setTypeMode(TypeMode::New);
        Text1->clear();
        Text2->clear();
        Frame2->setEnabled(false);
        return;
    }
    int row = MSFlexGrid1->row();
    if (!isDataRow(MSFlexGrid1, row))
        row = MSFlexGrid1->rows() - 1;
    showType(row);
}

void FrmXZ文件类型及名称设置::Command2_Click()
{
    if (shell::isBlank(Text1->text())) {
        okBox(QStringLiteral("请输入类型编号"));
        Text1->setFocus();
        return;
    }
    if (shell::isBlank(Text2->text())) {
        okBox(QStringLiteral("请输入类型名称"));
        Text2->setFocus();
        return;
    }
    const QString code = Text1->text();
    const QString name = Text2->text();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadTypes(); };
    shell::guarded([&] {
        int row = m_typeRow;
        DocumentType stored;
        if (m_typeMode == TypeMode::New) {
            stored = DocumentType{DocumentTypeRecords::insertType(code, name), code, name};
            row = MSFlexGrid1->addRow();
            MSFlexGrid1->setTextMatrix(row, TypeNo, QString::number(row));
        } else {
            const DocumentType asRead = m_types.value(MSFlexGrid1->rowData(row).toLongLong());
            DocumentTypeRecords::updateType(asRead.id, code, name, asRead);
            stored = DocumentType{asRead.id, code, name};
        }
        m_types.insert(stored.id, stored);
        MSFlexGrid1->setTextMatrix(row, TypeCode, stored.code);
        MSFlexGrid1->setTextMatrix(row, TypeName, stored.name);
        MSFlexGrid1->setTextMatrix(row, TypeId, QString::number(stored.id));
        MSFlexGrid1->setRowData(row, stored.id);
        showType(row);
    }, kErrorBox, conflicts);
}

void FrmXZ文件类型及名称设置::Command3_Click()
{
    if (m_typeMode != TypeMode::Shown || !isDataRow(MSFlexGrid1, m_typeRow))
        return;
    const int row = m_typeRow;
    const DocumentType asRead = m_types.value(MSFlexGrid1->rowData(row).toLongLong());
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadTypes(); };
    shell::guarded([&] {
        DocumentTypeRecords::deleteType(asRead);
        m_types.remove(asRead.id);
        MSFlexGrid1->removeRowAt(row);
        Text1->clear();
        Text2->clear();
        showType(qMin(row, MSFlexGrid1->rows() - 1));
    }, kErrorBox, conflicts);
}

void FrmXZ文件类型及名称设置::Check5_Click()
{
    const bool allowed = Check5->isChecked();
    shell::guarded([&] { DocumentTypeRecords::setCustomDocuments(allowed); }, kErrorBox);
}

// ---------------------------------------------------------------------------
// Kinds

void FrmXZ文件类型及名称设置::resetKindSide()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command5, Command6, Command7, Command12, Command13,
                                                      Command9, Command10, Command14})
        w->setEnabled(false);
    m_kindRow = -1;
    Text3->clear();
    Text4->clear();
    resetAttachments();
    Frame2->setEnabled(false);
    updateCommand15();
}

void FrmXZ文件类型及名称设置::fillKinds(const QString& typeCode)
{
    m_listedTypeCode = typeCode;
    MSFlexGrid2->clearData();
    m_kinds.clear();
    const QList<DocumentKind> kinds = DocumentTypeRecords::kinds(typeCode);
    QList<QVariantList> cells;
    QVariantList ids;
    for (const DocumentKind& k : kinds) {
        cells.append(QVariantList{QString::number(cells.size() + 1), k.code, k.name, noticeText(k), k.routeMode,
                                  k.approval ? kYes : kNo, k.id});
        ids.append(k.id);
        m_kinds.insert(k.id, k);
    }
    MSFlexGrid2->setDataRows(std::move(cells), ids);
    // The first kind of an empty type can be typed at once.
    setKindMode(kinds.isEmpty() ? KindMode::New : KindMode::Browse);
}

void FrmXZ文件类型及名称设置::setKindMode(KindMode mode)
{
    m_kindMode = mode;
    Command6->setText(mode == KindMode::New ? kCancel : kNew);
    Text3->setReadOnly(mode == KindMode::Browse);
    // Templates belong to a stored kind: none while a new one is typed.
    Frame4->setEnabled(mode == KindMode::Browse);
    updateCommand15();
}

bool FrmXZ文件类型及名称设置::kindShown() const
{
    return m_kindMode == KindMode::Browse && isDataRow(MSFlexGrid2, m_kindRow);
}

std::optional<DocumentKind> FrmXZ文件类型及名称设置::shownKind() const
{
    if (!kindShown())
        return std::nullopt;
    return m_kinds.value(MSFlexGrid2->rowData(m_kindRow).toLongLong());
}

void FrmXZ文件类型及名称设置::updateCommand15()
{
    // Using departments belong to a stored kind that is not public.
    Command15->setEnabled(!Check6->isChecked() && kindShown());
}

void FrmXZ文件类型及名称设置::MSFlexGrid2_Click()
{
    if (isDataRow(MSFlexGrid2, MSFlexGrid2->row()))
        showKind(MSFlexGrid2->row());
}

void FrmXZ文件类型及名称设置::showKind(int row)
{
    if (!isDataRow(MSFlexGrid2, row))
        return;
    const DocumentKind kind = m_kinds.value(MSFlexGrid2->rowData(row).toLongLong());
    // The kind is shown before its boxes are set: a box that changes writes
    // to this kind.
    m_kindRow = row;
    setKindMode(KindMode::Browse);
    Text3->setText(kind.code);
    Text4->setText(kind.name);
    const QString notice = MSFlexGrid2->textMatrix(row, KindNotice);
    (notice == kAnnouncement ? Option2_0_ : notice == kNotice ? Option2_1_ : Option2_2_)->setChecked(true);
    (kind.routeMode == kMultiLevel ? Option1_0_ : Option1_1_)->setChecked(true);
    Check1->setChecked(kind.approval);
    Check6->setChecked(kind.isPublic);
    if (m_kindRow != row || m_kindMode != KindMode::Browse)
        return; // the write-back found the kind changed and the list was read again
    updateCommand15();
    selectRow(MSFlexGrid2, row);
    Text4->setFocus();
    shell::guarded([this] { LoadAttachmentList(); }, kErrorBox);
    shell::guarded([this] { 文号(); }, kErrorBox);
    for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command5, Command7, Command12, Command13, Frame2})
        w->setEnabled(true);
    // A new kind goes under the type shown.
    Command6->setEnabled(isDataRow(MSFlexGrid1, m_typeRow));
    setAttachMode(AttachMode::Idle);
    Command9->setEnabled(false);
    Command10->setEnabled(false);
    Command14->setEnabled(false);
}

void FrmXZ文件类型及名称设置::reloadKinds()
{
    resetKindSide();
    fillKinds(m_listedTypeCode);
    Command5->setEnabled(true);
    Command6->setEnabled(isDataRow(MSFlexGrid1, m_typeRow));
}

void FrmXZ文件类型及名称设置::setKindCells(int row, const DocumentKind& kind)
{
    MSFlexGrid2->setTextMatrix(row, KindCode, kind.code);
    MSFlexGrid2->setTextMatrix(row, KindName, kind.name);
    MSFlexGrid2->setTextMatrix(row, KindNotice, noticeText(kind));
    MSFlexGrid2->setTextMatrix(row, KindRoute, kind.routeMode);
    MSFlexGrid2->setTextMatrix(row, KindApproval, kind.approval ? kYes : kNo);
    MSFlexGrid2->setTextMatrix(row, KindId, QString::number(kind.id));
    MSFlexGrid2->setRowData(row, kind.id);
}

void FrmXZ文件类型及名称设置::Command6_Click()
{
    if (m_kindMode == KindMode::Browse) {
        setKindMode(KindMode::New);
        for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command7, Command12, Command13})
            w->setEnabled(false);
        Text3->clear();
        Text4->clear();
        Frame2->setEnabled(true);
        Frame3->setEnabled(true);
        resetAttachments();
        Text3->setFocus();
        return;
    }
    int row = m_kindRow;
    if (!isDataRow(MSFlexGrid2, row))
        row = isDataRow(MSFlexGrid2, MSFlexGrid2->row()) ? MSFlexGrid2->row() : MSFlexGrid2->rows() - 1;
    showKind(row);
}

void FrmXZ文件类型及名称设置::Command5_Click()
{
    if (shell::isBlank(Text3->text())) {
        okBox(QStringLiteral("请输入文件编号"));
        Text3->setFocus();
        return;
    }
    if (shell::isBlank(Text4->text())) {
        okBox(QStringLiteral("请输入文件名称"));
        Text4->setFocus();
        return;
    }
    const bool adding = m_kindMode == KindMode::New;
    if (!adding && !kindShown())
        return;
    DocumentKind kind;
    kind.code = Text3->text();
    kind.name = Text4->text();
    kind.announcement = Option2_0_->isChecked();
    kind.notice = Option2_1_->isChecked();
    kind.routeMode = Option1_0_->isChecked() ? kMultiLevel : kSingleLevel;
    kind.approval = Check1->isChecked();
    kind.isPublic = Check6->isChecked();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadKinds(); };
    conflicts.duplicate = [this, code = kind.code](const QString&) {
        okBox(code + QStringLiteral("编号已经存在，请输入新的文件编号"));
    };
    shell::guarded([&] {
        int row = m_kindRow;
        if (adding) {
            kind.typeCode = m_types.value(MSFlexGrid1->rowData(m_typeRow).toLongLong()).code;
            NumberRule rule = ruleShown();
            kind.id = DocumentTypeRecords::insertKind(kind, rule, m_rule);
            row = MSFlexGrid2->addRow();
            MSFlexGrid2->setTextMatrix(row, KindNo, QString::number(row));
        } else {
            const DocumentKind asRead = m_kinds.value(MSFlexGrid2->rowData(row).toLongLong());
            kind.id = asRead.id;
            kind.code = asRead.code;
            kind.typeCode = asRead.typeCode;
            NumberRule rule = ruleShown();
            rule.number = kind.code;
            DocumentTypeRecords::updateKind(kind, asRead, rule, m_rule);
        }
        m_kinds.insert(kind.id, kind);
        setKindCells(row, kind);
        showKind(row);
    }, kErrorBox, conflicts);
}

void FrmXZ文件类型及名称设置::Command4_Click()
{
    if (!kindShown())
        return;
    const int row = m_kindRow;
    const DocumentKind asRead = m_kinds.value(MSFlexGrid2->rowData(row).toLongLong());
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadKinds(); };
    shell::guarded([&] {
        DocumentTypeRecords::deleteKind(asRead);
        m_kinds.remove(asRead.id);
        MSFlexGrid2->removeRowAt(row);
        m_kindRow = -1;
        Text3->clear();
        Text4->clear();
        if (hasDataRows(MSFlexGrid2)) {
            showKind(qMin(row, MSFlexGrid2->rows() - 1));
            return;
        }
        // No kind left to show: nothing may be handed on or written for one.
        for (QWidget* w : std::initializer_list<QWidget*>{Command4, Command7, Command12, Command13})
            w->setEnabled(false);
        resetAttachments();
        updateCommand15();
    }, kErrorBox, conflicts);
}

void FrmXZ文件类型及名称设置::Check6_Click()
{
    updateCommand15();
    // A new kind keeps the value for its save.
    if (!kindShown())
        return;
    const bool isPublic = Check6->isChecked();
    const int row = m_kindRow;
    const qint64 id = MSFlexGrid2->rowData(row).toLongLong();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reloadKinds(); };
    shell::guarded([&] {
        DocumentTypeRecords::setPublic(id, isPublic, m_kinds.value(id).isPublic);
        m_kinds[id].isPublic = isPublic;
    }, kErrorBox, conflicts);
}

std::optional<KindHandOver> FrmXZ文件类型及名称设置::routingHandOver() const
{
    const QString key = Text3->text().trimmed();
    if (!kindShown() || key.isEmpty())
        return std::nullopt;
    const bool multi = Option1_0_->isChecked();
    QString heading = key + QLatin1Char(' ') + Text4->text();
    heading.remove(QStringLiteral("\r\n"));
    return KindHandOver{QStringLiteral("frmXZ文件默认流转路径设置"), key, multi ? QStringLiteral("0") : QStringLiteral("1"),
                        heading.trimmed() + (multi ? QStringLiteral("  多级流转") : QStringLiteral("  单级流转"))};
}

std::optional<KindHandOver> FrmXZ文件类型及名称设置::usingDepartmentsHandOver() const
{
    if (!kindShown() || Check6->isChecked())
        return std::nullopt;
    return KindHandOver{QStringLiteral("frm文件类型的使用部门"), Text3->text(), {}, Text4->text()};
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
    if (!kindShown())
        return std::nullopt;
    return KindHandOver{QStringLiteral("frm用印设置"), Text3->text(), QStringLiteral("文件用印"), {}};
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
    // Only a stored kind shown: a code being typed may name another kind.
    if (!kindShown())
        return;
    const QString code = Text3->text();
    const bool toMulti = index == 0;
    int count = 0;
    if (!shell::guarded([&] {
            count = toMulti ? RoutingRecords::stepsAtZero(code) : RoutingRecords::stepsAboveZero(code);
        }, kErrorBox))
        return;
    if (count == 0)
        return;
    const QString question = toMulti ? QStringLiteral("已经设置了单级流转的流转环节，是否要改成多级流转？")
                                     : QStringLiteral("已经设置了多级流转的流转环节，是否要改成单级流转？");
    if (platform::ui().message(question, platform::Buttons::YesNo, platform::Icon::None) != platform::Answer::Yes) {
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

void FrmXZ文件类型及名称设置::多级改单级()
{
    const QString code = Text3->text();
    if (shell::guarded([&] { RoutingRecords::makeSingleLevel(code); }, kErrorBox) && isDataRow(MSFlexGrid2, m_kindRow)) {
        MSFlexGrid2->setTextMatrix(m_kindRow, KindRoute, kSingleLevel);
        m_kinds[MSFlexGrid2->rowData(m_kindRow).toLongLong()].routeMode = kSingleLevel;
    }
}

void FrmXZ文件类型及名称设置::单级改多级()
{
    const QString code = Text3->text();
    if (shell::guarded([&] { RoutingRecords::makeMultiLevel(code); }, kErrorBox) && isDataRow(MSFlexGrid2, m_kindRow)) {
        MSFlexGrid2->setTextMatrix(m_kindRow, KindRoute, kMultiLevel);
        m_kinds[MSFlexGrid2->rowData(m_kindRow).toLongLong()].routeMode = kMultiLevel;
    }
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

void FrmXZ文件类型及名称设置::resetAttachments()
{
    deselect(Combo1);
    Text5->clear();
    Text6->clear();
    MSFlexGrid3->clearData();
    m_templateRow = -1;
    setAttachMode(AttachMode::Idle);
    Command9->setEnabled(false);
    Command10->setEnabled(false);
    Command14->setEnabled(false);
}

void FrmXZ文件类型及名称设置::setAttachMode(AttachMode mode)
{
    m_attachMode = mode;
    Command11->setText(mode == AttachMode::Adding ? kCancelAdding : kNew);
    if (mode != AttachMode::Selected)
        m_templateRow = -1;
}

void FrmXZ文件类型及名称设置::LoadAttachmentList()
{
    Command9->setEnabled(false);
    Command10->setEnabled(false);
    setAttachMode(AttachMode::Idle);
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind)
        return;
    MSFlexGrid3->clearData();
    for (const AttachmentTemplate& t : DocumentTypeRecords::templates(kind->code)) {
        const int row = MSFlexGrid3->addRow();
        setTemplateCells(row, t, kind->code);
        MSFlexGrid3->setCurrent(row, TplKind);
    }
}

void FrmXZ文件类型及名称设置::setTemplateCells(int row, const AttachmentTemplate& t, const QString& kindCode)
{
    MSFlexGrid3->setTextMatrix(row, TplNo, QString::number(row));
    MSFlexGrid3->setTextMatrix(row, TplKind, kindCode);
    MSFlexGrid3->setTextMatrix(row, TplTitle, t.title);
    MSFlexGrid3->setTextMatrix(row, TplType, t.type);
    MSFlexGrid3->setTextMatrix(row, TplId, QString::number(t.id));
    MSFlexGrid3->setRowData(row, t.id);
    widenTemplateColumns(row);
}

void FrmXZ文件类型及名称设置::widenTemplateColumns(int row)
{
    // Columns grow to their widest cell and never narrow.
    for (int c = TplNo; c <= TplType; ++c) {
        const int needed = MSFlexGrid3->textWidthTwips(MSFlexGrid3->textMatrix(row, c)) + 90;
        if (MSFlexGrid3->colWidthTwips(c) < needed)
            MSFlexGrid3->setColWidthTwips(c, needed);
    }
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
    if (m_attachMode != AttachMode::Adding) {
        setAttachMode(AttachMode::Adding);
        Command10->setEnabled(true);
        Command9->setEnabled(false);
        Command14->setEnabled(false);
        Text6->setFocus();
    } else {
        setAttachMode(AttachMode::Idle);
        Command10->setEnabled(false);
        Command14->setEnabled(false);
    }
}

void FrmXZ文件类型及名称设置::MSFlexGrid3_Click()
{
    Text5->clear();
    Text6->clear();
    deselect(Combo1);
    Command9->setEnabled(false);
    Command10->setEnabled(false);
    setAttachMode(AttachMode::Idle);
    const int row = MSFlexGrid3->row();
    if (!isDataRow(MSFlexGrid3, row))
        return;
    Text6->setText(MSFlexGrid3->textMatrix(row, TplTitle));
    Combo1->setEditText(MSFlexGrid3->textMatrix(row, TplType));
    selectRow(MSFlexGrid3, row);
    Command9->setEnabled(true);
    Command10->setEnabled(true);
    Command14->setEnabled(true);
    setAttachMode(AttachMode::Selected);
    m_templateRow = row;
}

void FrmXZ文件类型及名称设置::Command10_Click()
{
    const std::optional<DocumentKind> kind = shownKind();
    if (!kind || m_attachMode == AttachMode::Idle)
        return;
    platform::BusyCursor busy;
    const QString title = shell::applyTrim(Text6->text(), shell::Trim::Blanks);
    const QString type = shell::applyTrim(Combo1->currentText(), shell::Trim::Blanks);
    const QString path = shell::applyTrim(Text5->text(), shell::Trim::Blanks);
    if (shell::isBlank(title)) {
        shell::infoBox(QStringLiteral("请输入模板文件名称！"));
        Text6->setFocus();
        return;
    }
    if (shell::isBlank(type)) {
        shell::infoBox(QStringLiteral("请输入模板文件类型！"));
        return;
    }
    if (shell::isBlank(path)) {
        shell::infoBox(QStringLiteral("请选择需要添加的文件附件！"));
        return;
    }
    QVariant content;
    if (!shell::StorePictureFile(content, path))
        return;
    const QByteArray bytes = content.toByteArray();
    const bool adding = m_attachMode == AttachMode::Adding;
    if (adding && bytes.isEmpty()) {
        shell::infoBox(QStringLiteral("所选附件文件为空，请重新选择！"));
        return;
    }
    shell::Conflicts conflicts;
    conflicts.reload = [this] { LoadAttachmentList(); };
    shell::guarded([&] {
        const QString user = shell::currentUser().UserCode;
        const QDateTime now = QDateTime::currentDateTime();
        AttachmentTemplate stored{0, title, type};
        int row = m_templateRow;
        if (adding) {
            stored.id = DocumentTypeRecords::insertTemplate(kind->id, kind->code, title, type, bytes, user, now);
            row = MSFlexGrid3->addRow();
        } else {
            const AttachmentTemplate asRead{MSFlexGrid3->rowData(row).toLongLong(),
                                            MSFlexGrid3->textMatrix(row, TplTitle),
                                            MSFlexGrid3->textMatrix(row, TplType)};
            DocumentTypeRecords::replaceTemplate(asRead.id, title, type, bytes, user, now, asRead);
            stored.id = asRead.id;
        }
        setTemplateCells(row, stored, kind->code);
        selectRow(MSFlexGrid3, row);
    }, kErrorBox, conflicts);
}

void FrmXZ文件类型及名称设置::Command9_Click()
{
    if (m_attachMode != AttachMode::Selected || !isDataRow(MSFlexGrid3, m_templateRow))
        return;
    const int row = m_templateRow;
    const AttachmentTemplate asRead{MSFlexGrid3->rowData(row).toLongLong(), MSFlexGrid3->textMatrix(row, TplTitle),
                                    MSFlexGrid3->textMatrix(row, TplType)};
    shell::Conflicts conflicts;
    conflicts.reload = [this] { LoadAttachmentList(); };
    shell::guarded([&] {
        DocumentTypeRecords::deleteTemplate(asRead);
        LoadAttachmentList();
        deselect(Combo1);
        Text5->clear();
        Text6->clear();
    }, kErrorBox, conflicts);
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
    const int row = MSFlexGrid3->row();
    if (!isDataRow(MSFlexGrid3, row))
        return;
    const qint64 id = MSFlexGrid3->rowData(row).toLongLong();
    const QString number = MSFlexGrid3->textMatrix(row, TplKind);
    const QString type = MSFlexGrid3->textMatrix(row, TplType);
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
