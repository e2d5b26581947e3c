#include "contracts/contract_type_window.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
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
    b.deleteIcon = Icon::Warning;
    b.deleteTitle = QString();
    b.conflictTitle = QString();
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

} // namespace

frm合同类型设置::frm合同类型设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const ContractType& t) { return QVariant(t.id); }),
      m_editor(boxes())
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

    shell::holdToColumn(Text1, kTable, QStringLiteral("合同类型编号"), shell::Trim::Whitespace);
    shell::holdToColumn(Text2, kTable, QStringLiteral("合同类型"), shell::Trim::Whitespace);
    shell::holdToColumn(Text4, kTable, QStringLiteral("字"), shell::Trim::Whitespace);
    Combo1->setCurrentIndex(-1);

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
    m_editor.show = [this](const ContractType& t) { showType(t); };
    m_editor.clear = [this] {
        // Text4 keeps the word of the type shown before.
        clearFields();
        Check6->setChecked(true);
    };
    m_editor.setChecks({
        {[this] { return !shell::isBlank(Text1->text()); }, QStringLiteral("合同类型编号不能为空！"), Text1},
        {[this] { return !shell::isBlank(Text2->text()); }, QStringLiteral("合同类型不能为空！"), Text2},
        {[this] { return !shell::isBlank(Combo1->currentText()); }, QStringLiteral("合同类别不能为空！"), Combo1},
    });
    m_editor.read = [this] { return read(); };
    m_editor.insert = [this](const TypeEdit& e) {
        ContractType t;
        t.id = ContractTypeRecords::insert(e.write);
        t.code = e.write.code;
        t.name = e.write.name;
        t.category = e.write.category;
        t.subject = e.write.setsSubject ? QVariant(e.write.subject) : QVariant();
        t.subjectName = e.write.setsSubject ? e.subjectName : QString();
        t.word = e.write.word;
        t.common = true;
        m_savedNew = true;
        return t;
    };
    m_editor.update = [](const TypeEdit& e, const ContractType& asRead) {
        ContractTypeRecords::update(e.write, asRead);
        ContractType t = asRead;
        t.name = e.write.name;
        t.category = e.write.category;
        t.word = e.write.word;
        if (e.write.setsSubject) {
            t.subject = e.write.subject;
            t.subjectName = e.subjectName;
        }
        return t;
    };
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
        connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
}

QPair<QString, QString> frm合同类型设置::pickerPrefill(const QString& subjectText)
{
    const QStringList parts = subjectText.split(QLatin1Char(' '));
    return {parts.value(0), parts.value(1)};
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

void frm合同类型设置::clearFields()
{
    Text1->clear();
    Text2->clear();
    subjects::showPicked(Text3, {}, {}, {});
    Combo1->setCurrentIndex(-1);
}

std::optional<ContractType> frm合同类型设置::typeForSubWindows() const
{
    if (m_editor.adding() || m_savedNew)
        return std::nullopt;
    return m_editor.shown();
}

void frm合同类型设置::showType(const ContractType& t)
{
    m_savedNew = false;
    clearFields();
    Text1->setText(t.code);
    Text2->setText(t.name);
    subjects::showPicked(Text3, subjectText(t), t.subject.toString(), t.subjectName);
    Text4->setText(t.word);
    // A category outside the list leaves no selection: the next save asks for one.
    Combo1->setCurrentIndex(Combo1->findText(t.category));
    // A changed value stores this type's own flag (the box's handler).
    Check6->setChecked(t.common);
    if (Text2->isVisible())
        Text2->setFocus();
}

void frm合同类型设置::MSFlexGrid1_Click()
{
    if (m_editor.showRow(m_grid.currentRow()))
        return;
    // Not a type's row: the fields empty, no type shown.
    clearFields();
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

std::optional<TypeEdit> frm合同类型设置::read()
{
    if (shell::isBlank(Text3->text()) && !m_editor.boxes().ask(QStringLiteral("你未设置对应科目，确认不设置对应科目？"))) {
        Text3->setFocus();
        return std::nullopt;
    }
    TypeEdit e;
    e.write.code = Text1->text().trimmed();
    e.write.name = Text2->text().trimmed();
    e.write.category = Combo1->currentText().trimmed();
    e.write.setsSubject = !Text3->text().isEmpty();
    // A shown type without a subject (its box holds a blank) stores '', not Null.
    e.write.subject = subjects::pickedCode(Text3);
    if (e.write.subject.isNull())
        e.write.subject = QStringLiteral("");
    e.write.word = Text4->text().trimmed();
    e.subjectName = subjects::pickedName(Text3);
    return e;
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
    ContractType t = *shown;
    const bool common = Check6->isChecked();
    shell::guarded([&] {
        ContractTypeRecords::setCommon(t, common);
        t.common = common;
        m_editor.setShown(t);
    }, m_editor.boxes().error, m_editor.conflicts());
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
        const auto [code, name] = pickerPrefill(Text3->text());
        picker->Text1[0]->setText(code);
        picker->Text1[1]->setText(name);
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
