#include "contracts/contract_type_window.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
#include "subjects/picked_subject.h"
#include "subjects/subject_picker_window.h"

namespace contracts {

namespace {

using platform::FlexGrid;
using platform::Icon;

const QString kTable = QStringLiteral("合同类型");
const QString kPickerTag = QStringLiteral("合同类型设置");

// Checks and questions are titled "系统提示"; a failure shows its description
// with the program title, the delete question an exclamation mark.
shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::prompts();
    b.setDeleteIcon(Icon::Warning);
    b.setDeleteTitle(QString());
    b.setConflictTitle(QString());
    return b;
}

QString formatString()
{
    auto blanks = [](int n) { return QString(n, QLatin1Char(' ')); };
    return QStringLiteral("<序") + blanks(2) + QStringLiteral("|<合同类型编号") + blanks(4) + QStringLiteral("|<合同类型")
           + blanks(17) + QStringLiteral("|<合同类别") + blanks(10) + QStringLiteral("|^字") + blanks(1)
           + QStringLiteral("|<对应科目") + blanks(22) + QStringLiteral("|公用类型|");
}

// A Null part adds nothing: no subject shows a single blank.
QString subjectText(const ContractType& t)
{
    return t.subject.toString() + QLatin1Char(' ') + t.subjectName;
}

// The subject's name as the box shows it, until the types are read again.
ContractType withSubjectName(ContractType stored, const TypeEdit& e)
{
    if (e.setsSubject)
        stored.subjectName = e.subjectName;
    return stored;
}

} // namespace

frm合同类型设置::frm合同类型设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const ContractType& t) { return QVariant(t.id); }),
      m_boxes(kTable),
      m_editor(boxes(), m_boxes)
{
    setObjectName(windowName());

    shell::setUpGrid(MSFlexGrid1, formatString(), {.hiddenColumns = 1, .wholeRows = true, .trimHeadings = true});

    using RG = platform::RecordGrid<ContractType>;
    m_grid.numberColumn(ColNo)
        .column(ColCode, [](const ContractType& t) { return t.code; })
        .column(ColName, [](const ContractType& t) { return t.name; })
        .column(ColCategory, [](const ContractType& t) { return t.category; })
        .column(ColWord, [](const ContractType& t) { return t.word; })
        .column(ColSubject, [](const ContractType& t) { return subjectText(t); })
        .column(ColCommon, RG::yesNo([](const ContractType& t) { return t.common; }, QStringLiteral("否")))
        .column(ColId, [](const ContractType& t) { return t.id; });

    Combo1->setCurrentIndex(-1);
    bindBoxes();

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command2);
    m_editor.modeChanged = [this](Mode mode, bool) {
        const bool adding = mode == Mode::Add;
        const std::optional<ContractType> t = typeForSubWindows();
        // The code names the type for other records: typed only for a new one.
        Text1->setEnabled(adding);
        Check6->setVisible(!adding && !m_savedNew);
        Command6->setEnabled(t.has_value());
        // A common type has no list of using departments.
        Command11->setEnabled(t && !t->common);
    };
    m_editor.editOf = [](const ContractType& t) {
        TypeEdit e;
        e.code = t.code;
        e.name = t.name;
        e.category = t.category;
        e.setsSubject = !t.subject.isNull();
        e.subject = t.subject.toString();
        e.subjectName = t.subjectName;
        e.word = t.word;
        return e;
    };
    // The flag is no part of a save: a change of its box stores it at once
    // (Check6_Click), the type shown's own included.
    m_editor.show = [this](const ContractType& t) {
        m_savedNew = false;
        Check6->setChecked(t.common);
        if (Text2->isVisible())
            Text2->setFocus();
    };
    m_editor.clear = [this] { Check6->setChecked(true); };
    m_editor.readOwn = [this](TypeEdit&) {
        if (!shell::isBlank(Text3->text()) || m_editor.boxes().ask(QStringLiteral("你未设置对应科目，确认不设置对应科目？")))
            return true;
        Text3->setFocus();
        return false;
    };
    m_editor.setWrites(
        [this](const TypeEdit& e) {
            const ContractType t = withSubjectName(ContractTypeRecords::insert(e), e);
            m_savedNew = true;
            return t;
        },
        [](const TypeEdit& e, const ContractType& asRead) {
            return withSubjectName(ContractTypeRecords::update(e, asRead), e);
        },
        {});
    m_editor.tryRemove = [](const ContractType& asRead) {
        if (ContractTypeRecords::remove(asRead) == ContractTypeRecords::Removal::InUse) {
            platform::ui().message(QStringLiteral("合同信息表中存在此类型的合同，不能删除！"), platform::Buttons::Ok,
                                   Icon::Information);
            return false;
        }
        return true;
    };
    m_editor.deleteQuestion = [](const ContractType& t) {
        return QStringLiteral("确定要删除合同类型“") + t.code + QLatin1Char(' ') + t.name + QStringLiteral("”吗？");
    };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().refuse(Text1->text() + QStringLiteral("编号已经存在，请输入新的合同类型编号！"), Text1);
    };
    m_editor.readAgainOnConflict = [this] {
        const QVariant key = m_editor.shownKey();
        readGrid();
        if (m_grid.isEmpty())
            startAdding();
        else if (!m_grid.find(key))
            m_editor.showRow(m_grid.grid()->rows() - 1);
    };
    m_editor.written = [this](const std::optional<ContractType>& t) {
        if (!t)
            return;
        m_grid.widenRowToText(m_grid.rowOf(t->id), ColNo, ColSubject);
        if (m_savedNew)
            Text2->setFocus();
    };
    // After a delete the last type is shown; none left, a new one is entered.
    m_editor.rowAfterRemove = [this](int) { return m_grid.grid()->rows() - 1; };
    m_editor.emptied = [this] { startAdding(); };

    // Every change of the box runs its handler, the window's own included.
    connect(Check6, &QCheckBox::toggled, this, [this] { Check6_Click(); });
    connect(MSFlexGrid1, &FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    const std::initializer_list<std::pair<QAbstractButton*, void (frm合同类型设置::*)()>> buttons = {
        {Command1, &frm合同类型设置::Command1_Click}, {Command2, &frm合同类型设置::Command2_Click},
        {Command3, &frm合同类型设置::Command3_Click}, {Command4, &frm合同类型设置::Command4_Click},
        {Command5, &frm合同类型设置::Command5_Click}, {Command6, &frm合同类型设置::Command6_Click},
        {Command11, &frm合同类型设置::Command11_Click},
    };
    for (const auto& [button, handler] : buttons)
        shell::onClick(button, this, [this, handler] { (this->*handler)(); });
}

void frm合同类型设置::bindBoxes()
{
    using shell::Trim;
    // The records' part of TypeEdit, as members of TypeEdit.
    using Text = QString TypeEdit::*;
    m_boxes.bind(Text1, Text(&TypeEdit::code))
        .column(QStringLiteral("合同类型编号"))
        .trim(Trim::Whitespace)
        .insertOnly()
        .required(QStringLiteral("合同类型编号不能为空！"));
    m_boxes.bind(Text2, Text(&TypeEdit::name)).column(QStringLiteral("合同类型")).trim(Trim::Whitespace)
        .required(QStringLiteral("合同类型不能为空！"));
    // The category by its text; one outside the list leaves no selection, and
    // the next save asks for one.
    m_boxes
        .bind(Combo1, {}, [this](TypeEdit& e, const QVariant&) { e.category = Combo1->currentText().trimmed(); })
        .shownBy([this](const TypeEdit& e) { Combo1->setCurrentIndex(Combo1->findText(e.category)); },
                 [this] { Combo1->setCurrentIndex(-1); })
        .check([this] { return !shell::isBlank(Combo1->currentText()); }, QStringLiteral("合同类别不能为空！"));
    // The subject as picked, its code and name kept beside the text; a Null
    // part adds nothing (no subject shows a single blank). A type shown
    // without a subject (its box holds a blank) stores '', not Null; an
    // empty box leaves the stored subject alone.
    m_boxes
        .bind(Text3, {},
              [this](TypeEdit& e, const QVariant&) {
                  e.setsSubject = !Text3->text().isEmpty();
                  e.subject = subjects::pickedCode(Text3);
                  if (e.subject.isNull())
                      e.subject = QStringLiteral("");
                  e.subjectName = subjects::pickedName(Text3);
              })
        .shownBy([this](const TypeEdit& e) {
                     subjects::showPicked(Text3, e.subject + QLatin1Char(' ') + e.subjectName, e.subject, e.subjectName);
                 },
                 [this] { subjects::showPicked(Text3, {}, {}, {}); });
    // A new type starts with the word of the type shown before.
    m_boxes.bind(Text4, Text(&TypeEdit::word))
        .column(QStringLiteral("字"))
        .named(QStringLiteral("合同编号字"))
        .trim(Trim::Whitespace)
        .keptOnClear();
}

void frm合同类型设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::guarded([this] { fillGrid(); }, m_editor.boxes().error);
}

void frm合同类型设置::readGrid()
{
    m_grid.setRecords(ContractTypeRecords::types());
    m_grid.widenToText(ColNo, ColCommon);
}

// The types, then the last one shown; none stored, a new one is entered.
void frm合同类型设置::fillGrid()
{
    readGrid();
    m_editor.forget();
    if (m_grid.isEmpty())
        startAdding();
    else
        m_editor.showRow(m_grid.grid()->rows() - 1);
}

void frm合同类型设置::startAdding()
{
    m_savedNew = false;
    m_editor.startAdd();
    Text1->setFocus();
}

std::optional<ContractType> frm合同类型设置::typeForSubWindows() const
{
    if (m_editor.adding() || m_savedNew)
        return std::nullopt;
    return m_editor.shown();
}

void frm合同类型设置::MSFlexGrid1_Click()
{
    if (m_editor.showRow(m_grid.currentRow()))
        return;
    // Not a type's row: the fields empty (the word kept), no type shown.
    m_boxes.clear();
    m_editor.forget();
}

void frm合同类型设置::Command2_Click()
{
    if (!m_editor.adding()) {
        startAdding();
        return;
    }
    // Back to the grid's current row; with no type stored adding goes on.
    m_editor.showRow(m_grid.currentRow());
}

void frm合同类型设置::Command1_Click()
{
    m_editor.save();
}

void frm合同类型设置::Check6_Click()
{
    const std::optional<ContractType>& shown = m_editor.shown();
    if (!shown || m_editor.adding())
        return;
    const ContractType asRead = *shown;
    shell::guarded([&] { m_editor.setShown(ContractTypeRecords::setCommon(asRead, Check6->isChecked())); },
                   m_editor.boxes().error, m_editor.conflicts());
}

void frm合同类型设置::Command3_Click()
{
    m_editor.removeShown();
}

void frm合同类型设置::Command4_Click()
{
    shell::closeForm(this);
}

void frm合同类型设置::Command5_Click()
{
    shell::guarded([this] {
        auto* picker = subjects::frm会计科目浏览::instance();
        // The subject shown, as the picker handed it over: a name may hold blanks.
        picker->Text1[0]->setText(subjects::pickedCode(Text3));
        picker->Text1[1]->setText(subjects::pickedName(Text3));
        subjects::frm会计科目浏览::open(this, kPickerTag, subjects::frm会计科目浏览::ShowAs::Modal);
    }, m_editor.boxes().error);
}

std::optional<shell::HandOver> frm合同类型设置::usingDepartmentsHandOver() const
{
    const std::optional<ContractType> t = typeForSubWindows();
    if (!t || t->common)
        return std::nullopt;
    return shell::HandOver{QStringLiteral("frm合同类型使用部门"), t->code, {}, Text2->text()};
}

std::optional<shell::HandOver> frm合同类型设置::pathsHandOver() const
{
    const std::optional<ContractType> t = typeForSubWindows();
    if (!t)
        return std::nullopt;
    return shell::HandOver{QStringLiteral("frm合同审批会签路径"), t->code, {},
                           QStringLiteral("合同类型“") + Text2->text() + QStringLiteral("”的审批（会签）路径")};
}

void frm合同类型设置::Command11_Click()
{
    const std::optional<shell::HandOver> h = usingDepartmentsHandOver();
    if (h)
        shell::guarded([&] { shell::openDialog(*h); }, m_editor.boxes().error);
}

void frm合同类型设置::Command6_Click()
{
    const std::optional<shell::HandOver> h = pathsHandOver();
    if (h)
        shell::guarded([&] { shell::openDialog(*h); }, m_editor.boxes().error);
}

} // namespace contracts
