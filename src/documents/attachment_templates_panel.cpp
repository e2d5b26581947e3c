/*
 * Lists the attachment templates of the document kind shown in a grid, and adds, replaces, deletes
 * and opens them through an EditorController that is bound to that grid and to the input boxes.
 * shownChanged and readAgain fill the grid through LoadAttachmentList. A grid click shows a row in
 * the editor. Command11 toggles Add mode. Command10 saves through the editor, which runs
 * readContent before the insert or update callbacks. Command9 deletes the shown row and lists the
 * templates again. Command14 writes the current row's bytes to a temporary file and hands it to
 * the desktop.
 */
#include "documents/attachment_templates_panel.h"

#include "platform/file_names.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/stamp_rules.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QDateTime>
#include <QLineEdit>

#include <stdexcept>

namespace documents {

namespace {

using Mode = shell::EditMode;

const QString kTemplatesFormat = QStringLiteral(
    "<序 |<文件编号          |<附件文件名称                                   |<附件文件类型       |");

} // namespace

AttachmentTemplatesPanel::AttachmentTemplatesPanel(QWidget* parent)
    : shell::Panel(parent),
      m_grid((setupUi(this), MSFlexGrid3), [](const AttachmentTemplate& t) { return QVariant(t.id); }),
      m_boxes(QStringLiteral("XZ文件附件模板")),
      m_editor(shell::WindowBoxes::informing(), m_boxes)
{
    // Five widths for the five Tpl columns; the last one, TplId, has a width of 0.
    shell::setUpGrid(MSFlexGrid3, kTemplatesFormat,
                     {.widths = {30, 80, 150, 90, 0},
                      .hiddenColumns = 1,
                      .wholeRows = true,
                      .trimHeadings = true});
    setUpEditor();
    // The boxes are emptied only after setUpEditor has bound them.
    m_boxes.clear();

    connect(MSFlexGrid3, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid3_Click(); });
    // Each button is wired to its handler through one loop over these pairs.
    const std::initializer_list<std::pair<QAbstractButton*, void (AttachmentTemplatesPanel::*)()>> buttons = {
        {Command9, &AttachmentTemplatesPanel::Command9_Click},   {Command10, &AttachmentTemplatesPanel::Command10_Click},
        {Command11, &AttachmentTemplatesPanel::Command11_Click}, {Command14, &AttachmentTemplatesPanel::Command14_Click},
        {cmdBrowser, &AttachmentTemplatesPanel::cmdBrowser_Click},
    };
    for (const auto& [button, handler] : buttons)
        shell::onClick(button, this, [this, handler] { (this->*handler)(); });
}

void AttachmentTemplatesPanel::join(QWidget* host, shell::PanelContext<DocumentKind>& kind)
{
    shell::Panel::join(host, &kind);
    m_kind = &kind;
}

void AttachmentTemplatesPanel::load()
{
    m_grid.clear();
}

void AttachmentTemplatesPanel::readAgain()
{
    // A failed read is shown as its description alone, not passed on.
    shell::guarded([this] { LoadAttachmentList(); }, shell::ErrorBox::descriptionOnly());
}

void AttachmentTemplatesPanel::shownChanged()
{
    // 查看 stays off until the editor's show callback enables it for a row.
    if (shownKind()) {
        readAgain();
        Command14->setEnabled(false);
        return;
    }
    // No stored kind: nothing to upload, delete or view.
    for (QWidget* w : std::initializer_list<QWidget*>{Command9, Command10, Command14})
        w->setEnabled(false);
    resetAttachments();
}

std::optional<DocumentKind> AttachmentTemplatesPanel::shownKind() const
{
    // Gives nullopt before join, as well as when the context has no kind shown.
    return m_kind ? m_kind->shown() : std::nullopt;
}

void AttachmentTemplatesPanel::setUpEditor()
{
    m_grid.numberColumn(TplNo)
        .column(TplKind, [](const AttachmentTemplate& t) { return t.kindCode; })
        .column(TplTitle, [](const AttachmentTemplate& t) { return t.title; })
        .column(TplType, [](const AttachmentTemplate& t) { return t.type; })
        .column(TplId, [](const AttachmentTemplate& t) { return t.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command11);
    // 删除 works only while browsing with a row shown. 上传 works in Add mode or whenever a row is
    // shown.
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        // 上传 adds in Add mode and replaces the template shown otherwise.
        Command9->setEnabled(mode == Mode::Browse && shown);
        Command10->setEnabled(mode == Mode::Add || shown);
    };
    // Title and type are stored trimmed.
    m_boxes.bind(Text6, &TemplateEdit::title)
        .column(QStringLiteral("模板标题"))
        .named(QStringLiteral("附件文件名称"))
        .trim(shell::Trim::Blanks)
        .required(QStringLiteral("请输入模板文件名称！"));
    m_boxes.bind(Combo1, &TemplateEdit::type)
        .column(QStringLiteral("模板文件类型"))
        .named(QStringLiteral("附件文件类型"))
        .trim(shell::Trim::Blanks)
        .required(QStringLiteral("请输入模板文件类型！"))
        .keepsFocusOnRefusal();
    // The file chosen stays while a template is shown (its 上传 replaces it).
    m_boxes.bind(Text5, &TemplateEdit::file)
        .shownBy([](const TemplateEdit&) {}, [this] { Text5->clear(); })
        .trim(shell::Trim::Blanks)
        .required(QStringLiteral("请选择需要添加的文件附件！"))
        .keepsFocusOnRefusal();
    // The file and content start empty, and readContent fills the content at save time.
    m_editor.editOf = [](const AttachmentTemplate& t) { return TemplateEdit{t.title, t.type, {}, {}}; };
    m_editor.show = [this](const AttachmentTemplate&) { Command14->setEnabled(true); };
    m_editor.readOwn = [this](TemplateEdit& e) { return readContent(e); };
    m_editor.insert = [this](const TemplateEdit& e) {
        // No kind shown names no stored kind: the records refuse it.
        const DocumentKind kind = shownKind().value_or(DocumentKind{});
        // Saving while no kind is shown passes a default kind, whose id and code the records
        // refuse.
        return DocumentTypeRecords::insertTemplate(kind.id, kind.code, e.title, e.type, e.content,
                                                   shell::Stamp::now());
    };
    m_editor.update = [](const TemplateEdit& e, const AttachmentTemplate& asRead) {
        // The row as read is passed along, so the records can compare it with what is stored now.
        return DocumentTypeRecords::replaceTemplate(asRead, e.title, e.type, e.content, shell::Stamp::now());
    };
    m_editor.remove = &DocumentTypeRecords::deleteTemplate;
    m_editor.readAgainOnConflict = [this] { LoadAttachmentList(); };
    m_editor.written = [this](const std::optional<AttachmentTemplate>& t) {
        // Columns grow to the row written and never narrow.
        if (t)
            m_grid.widenRowToText(m_grid.rowOf(t->id), TplNo, TplType);
    };
    // After a delete the list is read again (Command9).
    m_editor.emptied = [this] { m_editor.forget(); };
}

AttachmentTemplatesPanel::AttachMode AttachmentTemplatesPanel::attachMode() const
{
    if (m_editor.adding())
        return AttachMode::Adding;
    // Adding is checked first, so a row still marked as shown during Add mode counts as Adding.
    return m_editor.hasShown() ? AttachMode::Selected : AttachMode::Idle;
}

void AttachmentTemplatesPanel::idleTemplates()
{
    m_editor.forget();
    // After both calls the panel is Idle: no row shown and not adding.
    m_editor.cancelAdd();
}

void AttachmentTemplatesPanel::resetAttachments()
{
    m_boxes.clear();
    m_grid.clear();
    idleTemplates();
    Command14->setEnabled(false);
}

void AttachmentTemplatesPanel::LoadAttachmentList()
{
    // 查看 keeps its state.
    idleTemplates();
    const std::optional<DocumentKind> kind = shownKind();
    // Without a kind, the grid keeps whatever resetAttachments or load left in it.
    if (!kind)
        return;
    m_grid.setRecords(DocumentTypeRecords::templates(kind->code));
    // Only the columns from TplNo to TplType are widened, so the hidden id column stays at width
    // 0.
    m_grid.widenToText(TplNo, TplType);
    // The last row filled stays the grid's current row.
    if (!m_grid.isEmpty())
        MSFlexGrid3->setCurrent(MSFlexGrid3->rows() - 1, TplKind);
}

void AttachmentTemplatesPanel::cmdBrowser_Click()
{
    // A cancelled dialog gives an empty name, and Text5 keeps its earlier choice.
    const QString file = platform::ui().openFileName({}, {}, {});
    if (!file.isEmpty())
        Text5->setText(file);
}

void AttachmentTemplatesPanel::Command11_Click()
{
    m_boxes.clear();
    Command14->setEnabled(false);
    // A second click cancels Add mode instead of starting a new add.
    if (m_editor.adding()) {
        m_editor.cancelAdd();
        return;
    }
    m_editor.startAdd(false);
    Text6->setFocus();
}

void AttachmentTemplatesPanel::MSFlexGrid3_Click()
{
    // The file chosen goes with the template shown before.
    m_boxes.clear();
    idleTemplates();
    m_editor.showRow(m_grid.currentRow());
}

bool AttachmentTemplatesPanel::readContent(TemplateEdit& e)
{
    QVariant content;
    // A file that cannot be read has shown its own box.
    if (!shell::StorePictureFile(content, e.file))
        return false;
    e.content = content.toByteArray();
    // Only an add refuses an empty file. A replace passes the empty content on to replaceTemplate.
    if (m_editor.adding() && e.content.isEmpty()) {
        m_editor.boxes().say(QStringLiteral("所选附件文件为空，请重新选择！"));
        return false;
    }
    return true;
}

void AttachmentTemplatesPanel::Command10_Click()
{
    // With no kind, or with neither a row shown nor Add mode, there is nothing to write.
    if (!shownKind() || attachMode() == AttachMode::Idle)
        return;
    platform::BusyCursor busy;
    // Read before save, because the save may leave Add mode.
    const bool adding = m_editor.adding();
    // In Add mode a further 上传 adds a further template with the same values.
    if (m_editor.save() && adding)
        m_editor.startAdd(false);
}

void AttachmentTemplatesPanel::Command9_Click()
{
    if (attachMode() != AttachMode::Selected)
        return;
    if (!m_editor.removeShown())
        return;
    shell::guarded([this] { LoadAttachmentList(); }, shell::ErrorBox::descriptionOnly());
    m_boxes.clear();
}

bool AttachmentTemplatesPanel::opensWithDesktop(const QString& type)
{
    static const QStringList kTypes = {QStringLiteral("txt"),  QStringLiteral("doc"),  QStringLiteral("xls"),
                                       QStringLiteral("bmp"),  QStringLiteral("jpg"),  QStringLiteral("gif"),
                                       QStringLiteral("docx"), QStringLiteral("xlsx"), QStringLiteral("pdf"),
                                       QStringLiteral("png")};
    // Matched without regard to case: "PDF" opens, while "exe" or "lnk" does not.
    return kTypes.contains(type, Qt::CaseInsensitive);
}

void AttachmentTemplatesPanel::Command14_Click()
{
    // 查看 opens the grid's current row, whatever is shown.
    const AttachmentTemplate* t = m_grid.current();
    if (!t)
        return;
    // The values are copied out of the grid's record before the read starts.
    const qint64 id = t->id;
    const QString number = t->kindCode;
    const QString type = t->type;
    shell::guarded([&] {
        const QByteArray content = DocumentTypeRecords::templateContent(id);
        // Empty content opens nothing and shows no box.
        if (content.isEmpty())
            return;
        // Only documents are handed to the desktop, never a program or a link.
        if (!opensWithDesktop(type)) {
            shell::infoBox(QStringLiteral("该类型的附件不能直接打开"));
            return;
        }
        QString error;
        // The name is built from the kind code and the type, each passed through bareFileNamePart,
        // for example A01 and pdf giving A01.pdf.
        const QString path = platform::writeTempCopy(
            platform::bareFileNamePart(number) + QLatin1Char('.') + platform::bareFileNamePart(type), content, &error);
        if (path.isEmpty())
            throw std::runtime_error(error.toStdString());
        if (!platform::ui().openWithDesktop(path))
            throw std::runtime_error(QStringLiteral("无法打开附件文件 %1").arg(path).toStdString());
    }, shell::ErrorBox::descriptionOnly());
}

} // namespace documents
