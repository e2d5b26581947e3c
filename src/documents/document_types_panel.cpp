/*
 * Drives the types list and the editor below it: the grid shows the rows
 * DocumentTypeRecords::types() returns, the editor controller binds the two boxes to a type's code
 * and name and sends saves and deletes to the records, and every type the editor shows is passed
 * to the host's shared context, which the kinds follow. Adding clears nothing on the kinds side;
 * only a conflict, which reads the list again, or an emptied list sets the context to no type.
 * Until join is called there is no context, so every use of it is checked for null.
 */
#include "documents/document_types_panel.h"

#include "shell/input_boxes.h"
#include "shell/window_kit.h"

namespace documents {

namespace {

using Mode = shell::EditMode;

// The fourth column has no heading and holds the type's id (TypeId); the zero width below keeps it
// out of sight.
const QString kTypesFormat = QStringLiteral("^序  |<类型编号        |<文件类型                  |");

} // namespace

// setupUi runs inside m_grid's initialiser through the comma operator because the grid wraps
// MSFlexGrid1, which setupUi creates; the key function makes each row's key the type's id.
DocumentTypesPanel::DocumentTypesPanel(QWidget* parent)
    : shell::Panel(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const DocumentType& t) { return QVariant(t.id); }),
      m_boxes(QStringLiteral("XZ文件类型")),
      m_editor(shell::WindowBoxes::plain(), m_boxes)
{
    shell::setUpGrid(MSFlexGrid1, kTypesFormat,
                     {.widths = {36, 100, 140, 0},
                      .hiddenColumns = 1,
                      .wholeRows = true,
                      .trimHeadings = true});
    setUpEditor();

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
}

// The entering flag starts as the editor's present mode; modeChanged keeps it in step from then
// on.
void DocumentTypesPanel::join(QWidget* host, shell::PanelContext<DocumentType>& shown)
{
    shell::Panel::join(host);
    m_shown = &shown;
    m_shown->setEntering(m_editor.adding());
}

void DocumentTypesPanel::setUpEditor()
{
    using Numbering = platform::RecordGrid<DocumentType>::Numbering;
    // Columns go by the enum's indexes; the number column counts rows as they are filled.
    m_grid.numberColumn(TypeNo, Numbering::AsFilled)
        .column(TypeCode, [](const DocumentType& t) { return t.code; })
        .column(TypeName, [](const DocumentType& t) { return t.name; })
        .column(TypeId, [](const DocumentType& t) { return t.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        // Delete is offered only while a stored type is shown, never while one is being added.
        Command3->setEnabled(mode == Mode::Browse && shown);
        // While a new type is typed the kinds listed stay, their routing waits.
        if (m_shown)
            m_shown->setEntering(mode == Mode::Add);
    };
    // Code and name are stored as typed; nothing keeps the code unique.
    m_boxes.bind(Text1, &DocumentType::code)
        .column(QStringLiteral("类型编号"))
        .named(QStringLiteral("文件类型编号"))
        .required(QStringLiteral("请输入类型编号"));
    m_boxes.bind(Text2, &DocumentType::name)
        .column(QStringLiteral("类型名称"))
        .named(QStringLiteral("文件类型"))
        .required(QStringLiteral("请输入类型名称"));
    // Each type the editor shows goes to the context, so the kinds listed follow the row clicked
    // or saved.
    m_editor.show = [this](const DocumentType& t) {
        Text1->setFocus();
        if (m_shown)
            m_shown->show(t);
    };
    m_editor.insert = [](const DocumentType& e) { return DocumentTypeRecords::insertType(e.code, e.name); };
    m_editor.update = [](const DocumentType& e, const DocumentType& asRead) {
        return DocumentTypeRecords::updateType(e.code, e.name, asRead);
    };
    m_editor.remove = &DocumentTypeRecords::deleteType;
    m_editor.readAgainOnConflict = [this] { readAgain(); };
    m_editor.emptied = [this] {
        // No type left to show: a save can only add one. The kinds stay listed.
        showNoType();
        m_editor.startAdd();
    };
}

void DocumentTypesPanel::load()
{
    // A failed read shows only the error's description; the editor still starts adding.
    shell::guarded([this] { fillTypes(); }, shell::ErrorBox::descriptionOnly());
    // The types side opens ready for a new type.
    m_editor.startAdd(false);
}

void DocumentTypesPanel::readAgain()
{
    // The context is cleared and told to read again before the list is refilled, so the host can
    // disable the kinds frame while no type is shown.
    if (m_shown) {
        m_shown->show(std::nullopt);
        m_shown->requestReadAgain();
    }
    m_editor.startAdd();
    fillTypes();
}

void DocumentTypesPanel::fillTypes()
{
    m_grid.setRecords(DocumentTypeRecords::types());
    // The last row filled stays the grid's current row.
    if (!m_grid.isEmpty())
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, TypeCode);
}

void DocumentTypesPanel::showNoType()
{
    if (m_shown)
        m_shown->show(std::nullopt);
}

void DocumentTypesPanel::MSFlexGrid1_Click()
{
    m_editor.showRow(m_grid.currentRow());
}

void DocumentTypesPanel::Command1_Click()
{
    // In add mode this button is 取消: it shows the current row, or the last row when none is
    // current, and hands the context no type when no row can be shown.
    if (!m_editor.adding()) {
        // The kinds of the type shown before stay listed.
        m_editor.startAdd();
        return;
    }
    int row = m_grid.currentRow();
    if (row < 0)
        row = MSFlexGrid1->rows() - 1;
    if (!m_editor.showRow(row))
        showNoType();
}

void DocumentTypesPanel::Command2_Click()
{
    // The row is found again by the saved type's id, because the list is ordered by code and the
    // saved type may stand in a different row.
    if (m_editor.save())
        m_editor.showRow(m_grid.rowOf(m_editor.shownKey()));
}

void DocumentTypesPanel::Command3_Click()
{
    m_editor.removeShown();
}

} // namespace documents
