#include "charges/bill_type_window.h"

#include "platform/flex_grid.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

namespace charges {

using platform::Icon;

namespace {

const QString kTable = QStringLiteral("票据类型");

// A stored number as box and grid show it: never in exponent form ("1e+09"),
// which the save would refuse.
QString shown(const QVariant& value, const QString& column)
{
    return shell::numberText(value, kTable, column);
}

shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(Icon::Information, Icon::None, shell::ErrorBox{});
}

// A code already taken is told without the notices' icon.
shell::WindowBoxes takenCodeBox()
{
    return shell::WindowBoxes::plain();
}

} // namespace

frm票据类型设置::frm票据类型设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const BillType& b) { return QVariant(b.id); }),
      m_boxes(kTable),
      m_editor(boxes(), m_boxes)
{
    // 面值 takes digits only, typed or pasted (Backspace edits as ever).
    shell::allowOnly(Text3, shell::kDigits.toString());
    Combo1->setCurrentIndex(0);
    bindBoxes();

    // The usual panels, the window's title before the date taking the width
    // the others leave; the department and post an inch at least, fitted to
    // longer names.
    QList<shell::StatusPanels::Panel> panels = shell::StatusPanels::departmentPostDateTime(true);
    for (const int name : {1, 3}) {
        panels[name].stretch = 0;
        panels[name].minTwips = 1440;
    }
    panels[4].text = windowTitle();
    StatusBar2->setPanels(panels);

    using RG = platform::RecordGrid<BillType>;
    m_grid.numberColumn(ColNo)
        .column(ColCode, [](const BillType& b) { return b.code; })
        .column(ColName, [](const BillType& b) { return b.name; })
        .column(ColFixed, RG::yesNo([](const BillType& b) { return b.fixed; }, QStringLiteral("否")))
        .column(ColFace, [](const BillType& b) { return shown(b.faceValue, QStringLiteral("面值")); })
        .column(ColCopies, [](const BillType& b) { return shown(b.copies, QStringLiteral("份数")); })
        .column(ColMax, [](const BillType& b) { return shown(b.maxAmount, QStringLiteral("最大额")); })
        .column(ColKind, [](const BillType& b) { return b.kind; })
        .column(ColPurpose, [](const BillType& b) { return b.purpose; })
        .column(ColLines, [](const BillType& b) { return shown(b.lines, QStringLiteral("行数")); })
        .column(ColNoNumbers, RG::yesNo([](const BillType& b) { return b.noNumbers; }))
        .column(ColId, [](const BillType& b) { return b.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1);
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        const bool adding = mode == Mode::Add;
        // The code names the row other modules refer to: it is not changed on a type shown.
        Text1->setReadOnly(shown);
        Command1->setEnabled(!(adding && m_grid.isEmpty()));
        Command2->setEnabled(adding || shown);
        Command3->setEnabled(!adding && shown);
    };
    m_editor.editOf = [](const BillType& b) {
        // A Null number stays none: its box shows empty.
        const auto number = [](const QVariant& v) { return v.isNull() ? std::optional<double>() : v.toDouble(); };
        return BillTypeEdit{b.code, b.name, b.fixed, number(b.faceValue), number(b.copies),
                            number(b.maxAmount), b.purpose.toString(), b.kind.toString(), number(b.lines),
                            b.noNumbers};
    };
    // The boxes 定额 enables follow the type shown, its switch unchanged too.
    m_editor.show = [this](const BillType&) { Check1_Click(); };
    m_editor.setWrites(&BillTypeRecords::insert, &BillTypeRecords::update, &BillTypeRecords::remove);
    m_editor.deleteQuestion = [](const BillType& b) { return QStringLiteral("是否确认要删除") + b.code + QStringLiteral("?"); };
    m_editor.duplicate = [this](const QString&) {
        takenCodeBox().refuse(Text1->text() + QStringLiteral("票据类型编号已经存在，请输入新的编号"), Text1);
        Text1->selectAll();
    };
    m_editor.readAgainOnConflict = [this] { LoadBillTypeGrid(); };
    // The last type deleted leaves the editor adding with its values kept
    // (the controller's default): the next 确定 inserts them.

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
}

void frm票据类型设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    StatusBar2->showUserDepartmentAndPost();
    shell::setUpGrid(MSFlexGrid1,
                     QStringLiteral("<序 |<类型代号   |<类型                                 |^定额票据|>面值 |>每本份数"
                                    "|>最大金额|<种类  |<用途                           |>行数|^无编号|"),
                     {.hiddenColumns = 1, .wholeRows = true});
    shell::guarded([this] { LoadBillTypeGrid(); }, m_editor.boxes().error);
}

void frm票据类型设置::LoadBillTypeGrid()
{
    m_grid.setRecords(BillTypeRecords::list());
    m_editor.forget();
    if (m_grid.isEmpty()) {
        m_editor.startAdd(false);
        return;
    }
    m_editor.showRow(m_grid.firstRow());
}

void frm票据类型设置::bindBoxes()
{
    using E = BillTypeEdit;
    const QString notANumber = QStringLiteral("请输入数字");
    m_boxes.bind(Text1, &E::code)
        .column(QStringLiteral("票据类型代号"))
        .named(QStringLiteral("类型代号"))
        .insertOnly()
        .required(QStringLiteral("请输入发票类型代号"));
    m_boxes.bind(Text2, &E::name)
        .column(QStringLiteral("票据类型"))
        .named(QStringLiteral("类型"))
        .required(QStringLiteral("请输入发票类型"));
    // 新增 leaves the switches and the kind as they stand.
    m_boxes.bind(Check1, &E::fixed).keptOnClear();
    // The numbers show as stored (a Null as an empty box) and are written
    // as their columns hold them, an empty box as 0. 面值 is checked only
    // for a fixed-value type; without 定额 the disabled box is stored as it
    // stands.
    m_boxes.bindNumber(Text3, &E::faceValue, QStringLiteral("面值"), shell::kAnyNumber, QStringLiteral("面值"))
        .required(QStringLiteral("请输入面值"))
        .number(shell::kAnyNumber, notANumber, QStringLiteral("面值"))
        .checkedOnlyIf([this] { return Check1->isChecked(); });
    m_boxes.bindNumber(Text4, &E::copies, QStringLiteral("份数"), shell::kNotNegative, QStringLiteral("每本份数"))
        .required(QStringLiteral("请输入每本（箱）票据的份数"))
        .number(shell::kNotNegative, notANumber, QStringLiteral("每本份数"));
    m_boxes.bindNumber(Text5, &E::maxAmount, QStringLiteral("最大额"), shell::kAnyNumber, QStringLiteral("最大金额"))
        .number(shell::kAnyNumber, notANumber, QStringLiteral("最大金额"));
    m_boxes.bind(Combo1, &E::kind).column(QStringLiteral("类别")).named(QStringLiteral("票据种类")).keptOnClear();
    m_boxes.bind(Text6, &E::purpose).column(QStringLiteral("说明")).named(QStringLiteral("用途"));
    m_boxes.bindNumber(Text7, &E::lines, QStringLiteral("行数"), shell::kNotNegative, QStringLiteral("票据行数"))
        .number(shell::kNotNegative, notANumber, QStringLiteral("票据行数"))
        .clearsTo([] { return QStringLiteral("0"); });
    m_boxes.bind(Check4, &E::noNumbers).keptOnClear();
}

void frm票据类型设置::MSFlexGrid1_Click()
{
    m_editor.showRow(m_grid.currentRow());
}

void frm票据类型设置::Command1_Click()
{
    m_editor.toggleAdd();
    if (m_editor.adding())
        Text1->setFocus();
}

void frm票据类型设置::Check1_Click()
{
    const bool fixed = Check1->isChecked();
    Text3->setEnabled(fixed);
    Text5->setEnabled(!fixed);
}

void frm票据类型设置::Text3_Change()
{
    if (Check1->isChecked())
        Text5->setText(Text3->text());
}

void frm票据类型设置::Command2_Click()
{
    m_editor.save();
}

void frm票据类型设置::Command3_Click()
{
    m_editor.removeShown();
}

void frm票据类型设置::Command4_Click()
{
    shell::closeForm(this);
}

} // namespace charges
