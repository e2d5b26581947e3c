#include "contracts/contract_type_window.h"

#include "contracts/contract_type_departments_window.h"
#include "contracts/countersign_path_window.h"

#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"

namespace contracts {

namespace {

using platform::FlexGrid;

// Every handler shows a failure's description in a box with the program title.
const shell::ErrorBox kErrorBox{shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::Information, {}};
const QString kPrompt = QStringLiteral("系统提示");
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");
const QString kTable = QStringLiteral("合同类型");
const QString kPickerTag = QStringLiteral("合同类型设置");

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

QVariantList cellsOf(int number, const ContractType& t)
{
    return {QString::number(number), t.code, t.name, t.category, t.word, subjectText(t), t.common ? kYes : kNo,
            QString::number(t.id)};
}

} // namespace

frm合同类型设置::frm合同类型设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());

    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFormatString(formatString());
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c) {
        MSFlexGrid1->setTextMatrix(0, c, MSFlexGrid1->textMatrix(0, c).trimmed());
        MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
    }
    MSFlexGrid1->setColWidthTwips(ColId, 0);

    shell::holdToColumn(Text1, kTable, QStringLiteral("合同类型编号"), shell::Trim::Whitespace);
    shell::holdToColumn(Text2, kTable, QStringLiteral("合同类型"), shell::Trim::Whitespace);
    shell::holdToColumn(Text4, kTable, QStringLiteral("字"), shell::Trim::Whitespace);
    Combo1->setCurrentIndex(-1);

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

std::function<void(const TypeHandOver&)>& frm合同类型设置::subWindowOpener()
{
    static std::function<void(const TypeHandOver&)> opener = [](const TypeHandOver& h) {
        if (h.window == frm合同类型使用部门::windowName()) {
            frm合同类型使用部门 dialog;
            dialog.showFor(h);
        } else if (h.window == frm合同审批会签路径::windowName()) {
            frm合同审批会签路径 dialog;
            dialog.openFor(h.key, h.caption);
            shell::centreInMainWindowSoon(&dialog);
            dialog.exec();
        }
    };
    return opener;
}

QPair<QString, QString> frm合同类型设置::pickerPrefill(const QString& subjectText)
{
    const QStringList parts = subjectText.split(QLatin1Char(' '));
    return {parts.value(0), parts.value(1)};
}

void frm合同类型设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::guarded([this] { fillGrid(); }, kErrorBox);
}

bool frm合同类型设置::isDataRow(int row) const
{
    return row >= MSFlexGrid1->fixedRows() && row < MSFlexGrid1->rows();
}

void frm合同类型设置::widen(int row, int lastCol)
{
    for (int c = 0; c <= lastCol; ++c) {
        const int width = MSFlexGrid1->textWidthTwips(MSFlexGrid1->textMatrix(row, c)) + 90;
        if (MSFlexGrid1->colWidthTwips(c) < width)
            MSFlexGrid1->setColWidthTwips(c, width);
    }
}

void frm合同类型设置::fillGrid()
{
    const QList<ContractType> types = ContractTypeRecords::types();
    m_types.clear();
    QList<QVariantList> cells;
    QVariantList ids;
    for (const ContractType& t : types) {
        cells << cellsOf(int(cells.size()) + 1, t);
        ids << t.id;
        m_types.insert(t.id, t);
    }
    MSFlexGrid1->setDataRows(std::move(cells), ids);
    for (int r = MSFlexGrid1->fixedRows(); r < MSFlexGrid1->rows(); ++r)
        widen(r, ColCommon);
    MSFlexGrid1->setColWidthTwips(ColId, 0);
    if (types.isEmpty()) {
        setMode(Mode::Browse);
        Command2_Click();
    } else {
        showRow(MSFlexGrid1->rows() - 1);
    }
}

void frm合同类型设置::reload()
{
    shell::guarded([this] {
        Check6->show();
        fillGrid();
    }, kErrorBox);
}

void frm合同类型设置::setMode(Mode mode)
{
    m_mode = mode;
    Command2->setText(mode == Mode::Add ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void frm合同类型设置::clearFields()
{
    Text1->clear();
    Text2->clear();
    subjects::showPicked(Text3, {}, {}, {});
    Combo1->setCurrentIndex(-1);
}

std::optional<ContractType> frm合同类型设置::shownType() const
{
    if (!m_shown || m_mode != Mode::Browse || !isDataRow(MSFlexGrid1->row()))
        return std::nullopt;
    return m_types.value(MSFlexGrid1->rowData(MSFlexGrid1->row()).toLongLong());
}

void frm合同类型设置::MSFlexGrid1_Click()
{
    showRow(MSFlexGrid1->row());
}

void frm合同类型设置::showRow(int row)
{
    clearFields();
    Command6->setEnabled(false);
    m_shown = false;
    if (!isDataRow(row) || !m_types.contains(MSFlexGrid1->rowData(row).toLongLong()))
        return;
    const ContractType t = m_types.value(MSFlexGrid1->rowData(row).toLongLong());
    MSFlexGrid1->setCurrent(row, ColCode);
    m_shown = true;
    setMode(Mode::Browse);
    Text1->setText(t.code);
    Text2->setText(t.name);
    subjects::showPicked(Text3, subjectText(t), t.subject.toString(), t.subjectName);
    Text4->setText(t.word);
    // A category outside the list leaves no selection: the next save asks for one.
    Combo1->setCurrentIndex(Combo1->findText(t.category));
    // A changed value stores this type's own flag (the box's handler).
    Check6->setChecked(t.common);
    Check6->show();
    MSFlexGrid1->selectRow(row);
    Text1->setEnabled(false);
    if (Text2->isVisible())
        Text2->setFocus();
    Command6->setEnabled(true);
}

void frm合同类型设置::Command2_Click()
{
    if (m_mode == Mode::Browse) {
        // Text4 keeps the word of the type shown before.
        clearFields();
        m_shown = false;
        Text1->setEnabled(true);
        Text1->setFocus();
        Check6->setChecked(true);
        Check6->hide();
        Command11->setEnabled(false);
        Command6->setEnabled(false);
        setMode(Mode::Add);
        return;
    }
    // With no type stored there is nothing to go back to: adding goes on.
    if (!isDataRow(MSFlexGrid1->row()))
        return;
    showRow(MSFlexGrid1->row());
    Check6->show();
    setMode(Mode::Browse);
}

bool frm合同类型设置::refuse(const QString& text, QWidget* focus)
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, kPrompt);
    focus->setFocus();
    return false;
}

void frm合同类型设置::Command1_Click()
{
    if (shell::isBlank(Text1->text()))
        return void(refuse(QStringLiteral("合同类型编号不能为空！"), Text1));
    if (shell::isBlank(Text2->text()))
        return void(refuse(QStringLiteral("合同类型不能为空！"), Text2));
    if (shell::isBlank(Combo1->currentText()))
        return void(refuse(QStringLiteral("合同类别不能为空！"), Combo1));
    if (shell::isBlank(Text3->text())
        && platform::ui().message(QStringLiteral("你未设置对应科目，确认不设置对应科目？"), platform::Buttons::YesNo,
                                  platform::Icon::Question, kPrompt)
               != platform::Answer::Yes) {
        Text3->setFocus();
        return;
    }

    ContractTypeEdit e;
    e.code = Text1->text().trimmed();
    e.name = Text2->text().trimmed();
    e.category = Combo1->currentText().trimmed();
    e.setsSubject = !Text3->text().isEmpty();
    // A shown type without a subject (its box holds a blank) stores '', not Null.
    e.subject = subjects::pickedCode(Text3);
    if (e.subject.isNull())
        e.subject = QStringLiteral("");
    e.word = Text4->text().trimmed();

    shell::Conflicts conflicts;
    conflicts.reload = [this] { reload(); };
    conflicts.duplicate = [this](const QString&) {
        refuse(Text1->text() + QStringLiteral("编号已经存在，请输入新的合同类型编号！"), Text1);
    };

    if (m_mode == Mode::Add) {
        shell::guarded([&] {
            ContractType t;
            t.id = ContractTypeRecords::insert(e);
            t.code = e.code;
            t.name = e.name;
            t.category = e.category;
            t.subject = e.setsSubject ? QVariant(e.subject) : QVariant();
            t.subjectName = e.setsSubject ? subjects::pickedName(Text3) : QString();
            t.word = e.word;
            t.common = true;
            m_types.insert(t.id, t);
            const int row = MSFlexGrid1->addRow();
            const QVariantList cells = cellsOf(row, t);
            for (int c = 0; c < cells.size(); ++c)
                MSFlexGrid1->setTextMatrix(row, c, cells.at(c).toString());
            MSFlexGrid1->setTextMatrix(row, ColSubject, Text3->text());
            MSFlexGrid1->setRowData(row, t.id);
            widen(row, ColSubject);
            // The new row becomes the current one, so that the next save
            // changes this type and no other.
            MSFlexGrid1->setCurrent(row, ColCode);
            Text1->setEnabled(false);
            Text2->setFocus();
            setMode(Mode::Browse);
        }, kErrorBox, conflicts);
        return;
    }

    const int row = MSFlexGrid1->row();
    if (!isDataRow(row))
        return;
    const qint64 id = MSFlexGrid1->rowData(row).toLongLong();
    shell::guarded([&] {
        ContractType t = m_types.value(id);
        ContractTypeRecords::update(e, t);
        t.name = e.name;
        t.category = e.category;
        t.word = e.word;
        if (e.setsSubject) {
            t.subject = e.subject;
            t.subjectName = subjects::pickedName(Text3);
        }
        m_types.insert(id, t);
        MSFlexGrid1->setTextMatrix(row, ColNo, QString::number(row));
        MSFlexGrid1->setTextMatrix(row, ColName, t.name);
        MSFlexGrid1->setTextMatrix(row, ColCategory, t.category);
        MSFlexGrid1->setTextMatrix(row, ColWord, Text4->text());
        MSFlexGrid1->setTextMatrix(row, ColSubject, Text3->text());
        widen(row, ColSubject);
    }, kErrorBox, conflicts);
}

void frm合同类型设置::Check6_Click()
{
    const int row = MSFlexGrid1->row();
    if (shell::isBlank(Text1->text()) || !isDataRow(row))
        return;
    const bool common = Check6->isChecked();
    // A common type has no list of using departments.
    Command11->setEnabled(!common);
    const qint64 id = MSFlexGrid1->rowData(row).toLongLong();
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reload(); };
    shell::guarded([&] {
        ContractTypeRecords::setCommon(id, common, m_types.value(id).common);
        m_types[id].common = common;
        MSFlexGrid1->setTextMatrix(row, ColCommon, common ? kYes : kNo);
    }, kErrorBox, conflicts);
}

void frm合同类型设置::Command3_Click()
{
    const int row = MSFlexGrid1->row();
    if (!isDataRow(row) || !m_types.contains(MSFlexGrid1->rowData(row).toLongLong()))
        return;
    if (platform::ui().message(QStringLiteral("确定要删除吗？"), platform::Buttons::YesNo, platform::Icon::Warning)
        != platform::Answer::Yes)
        return;
    const ContractType asRead = m_types.value(MSFlexGrid1->rowData(row).toLongLong());
    shell::Conflicts conflicts;
    conflicts.reload = [this] { reload(); };
    shell::guarded([&] {
        if (ContractTypeRecords::remove(asRead) == ContractTypeRecords::Removal::InUse) {
            platform::ui().message(QStringLiteral("合同信息表中存在此类型的合同，不能删除！"), platform::Buttons::Ok,
                                   platform::Icon::Information);
            return;
        }
        m_types.remove(asRead.id);
        if (MSFlexGrid1->rows() - MSFlexGrid1->fixedRows() > 1) {
            MSFlexGrid1->removeRowAt(row);
            for (int r = MSFlexGrid1->fixedRows(); r < MSFlexGrid1->rows(); ++r)
                MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r));
            showRow(MSFlexGrid1->rows() - 1);
        } else {
            MSFlexGrid1->clearData();
            setMode(Mode::Browse);
            Command2_Click();
        }
    }, kErrorBox, conflicts);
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
    }, kErrorBox);
}

std::optional<TypeHandOver> frm合同类型设置::usingDepartmentsHandOver() const
{
    const std::optional<ContractType> t = shownType();
    if (!t || t->common)
        return std::nullopt;
    return TypeHandOver{frm合同类型使用部门::windowName(), t->code, {}, Text2->text()};
}

std::optional<TypeHandOver> frm合同类型设置::pathsHandOver() const
{
    const std::optional<ContractType> t = shownType();
    if (!t)
        return std::nullopt;
    return TypeHandOver{QStringLiteral("frm合同审批会签路径"), t->code, {},
                        QStringLiteral("合同类型“") + Text2->text() + QStringLiteral("”的审批（会签）路径")};
}

void frm合同类型设置::Command11_Click()
{
    const std::optional<TypeHandOver> h = usingDepartmentsHandOver();
    if (h && subWindowOpener())
        shell::guarded([&] { subWindowOpener()(*h); }, kErrorBox);
}

void frm合同类型设置::Command6_Click()
{
    const std::optional<TypeHandOver> h = pathsHandOver();
    if (h && subWindowOpener())
        shell::guarded([&] { subWindowOpener()(*h); }, kErrorBox);
}

} // namespace contracts
