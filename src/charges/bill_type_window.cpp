#include "charges/bill_type_window.h"

#include "platform/flex_grid.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

namespace charges {

using platform::Buttons;
using platform::Icon;

namespace {

const QString kTable = QStringLiteral("票据类型");
const shell::ErrorBox kErrorBox{};

QString yesNo(bool on, const QString& off)
{
    return on ? QStringLiteral("是") : off;
}

} // namespace

frm票据类型设置::frm票据类型设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    // A loaded record shows as its whole row.
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    shell::holdToColumn(Text1, kTable, QStringLiteral("票据类型代号"));
    shell::holdToColumn(Text2, kTable, QStringLiteral("票据类型"));
    shell::holdToColumn(Text6, kTable, QStringLiteral("说明"));
    shell::holdToColumn(Combo1->lineEdit(), kTable, QStringLiteral("类别"));
    // 面值 takes digits only, typed or pasted (Backspace edits as ever).
    shell::allowOnly(Text3, shell::kDigits);
    Combo1->setCurrentIndex(0);

    using Panel = shell::StatusPanels::Panel;
    StatusBar2->setPanels({Panel{shell::StatusPanels::Text, QStringLiteral("部门"), 0},
                           Panel{shell::StatusPanels::Text, QString(), 0},
                           Panel{shell::StatusPanels::Text, QStringLiteral("岗位"), 0},
                           Panel{shell::StatusPanels::Text, QString(), 0},
                           Panel{shell::StatusPanels::Text, QStringLiteral("票据类型设置"), 1},
                           Panel{shell::StatusPanels::Date, QString(), 0},
                           Panel{shell::StatusPanels::Time, QString(), 0}});

    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
}

void frm票据类型设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    StatusBar2->showUserDepartmentAndPost();
    MSFlexGrid1->setFormatString(QStringLiteral(
        "<序 |<类型代号   |<类型                                 |^定额票据|>面值 |>每本份数|>最大金额|<种类  "
        "|<用途                           |>行数|^无编号|"));
    MSFlexGrid1->setColWidthTwips(ColId, 0);
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setFixedAlignment(c, platform::AlignCenterCenter);
    shell::guarded([this] { LoadBillTypeGrid(); }, kErrorBox);
}

void frm票据类型设置::writeRow(int row, const BillType& b)
{
    MSFlexGrid1->setTextMatrix(row, ColCode, b.code);
    MSFlexGrid1->setTextMatrix(row, ColName, b.name);
    MSFlexGrid1->setTextMatrix(row, ColFixed, yesNo(b.fixed, QStringLiteral("否")));
    MSFlexGrid1->setTextMatrix(row, ColFace, b.faceValue.toString());
    MSFlexGrid1->setTextMatrix(row, ColCopies, b.copies.toString());
    MSFlexGrid1->setTextMatrix(row, ColMax, b.maxAmount.toString());
    MSFlexGrid1->setTextMatrix(row, ColKind, b.kind.toString());
    MSFlexGrid1->setTextMatrix(row, ColPurpose, b.purpose.toString());
    MSFlexGrid1->setTextMatrix(row, ColLines, b.lines.toString());
    MSFlexGrid1->setTextMatrix(row, ColNoNumbers, yesNo(b.noNumbers, QString()));
    MSFlexGrid1->setTextMatrix(row, ColId, QString::number(b.id));
    MSFlexGrid1->setRowData(row, b.id);
}

void frm票据类型设置::LoadBillTypeGrid()
{
    m_types = BillTypeRecords::list();
    QList<QVariantList> rows;
    QVariantList ids;
    int n = 0;
    for (const BillType& b : m_types) {
        rows.append({++n, b.code, b.name, yesNo(b.fixed, QStringLiteral("否")), b.faceValue, b.copies,
                     b.maxAmount, b.kind, b.purpose, b.lines, yesNo(b.noNumbers, QString()), b.id});
        ids.append(b.id);
    }
    MSFlexGrid1->setDataRows(rows, ids);
    m_loaded.reset();
    if (m_types.isEmpty()) {
        setMode(Mode::Add);
        Command1->setEnabled(false);
        Command2->setEnabled(true);
        Command3->setEnabled(false);
        return;
    }
    MSFlexGrid1->setCurrent(MSFlexGrid1->fixedRows(), ColCode);
    MSFlexGrid1_Click();
}

void frm票据类型设置::setMode(Mode mode)
{
    m_mode = mode;
    Command1->setText(mode == Mode::Add ? QStringLiteral("取消新增") : QStringLiteral("新增"));
    if (mode == Mode::Add)
        m_loaded.reset();
    // The code names the row other modules refer to: it is not changed on a row shown.
    Text1->setReadOnly(m_loaded.has_value());
}

int frm票据类型设置::rowOf(qint64 id) const
{
    for (int r = MSFlexGrid1->fixedRows(); r < MSFlexGrid1->rows(); ++r) {
        if (MSFlexGrid1->rowData(r).toLongLong() == id)
            return r;
    }
    return -1;
}

void frm票据类型设置::MSFlexGrid1_Click()
{
    const int r = MSFlexGrid1->row();
    if (MSFlexGrid1->rows() <= MSFlexGrid1->fixedRows() || r < MSFlexGrid1->fixedRows())
        return;
    shell::guarded([this, r] {
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        const qint64 id = MSFlexGrid1->rowData(r).toLongLong();
        m_loaded.reset();
        for (const BillType& b : m_types) {
            if (b.id == id)
                m_loaded = b;
        }
        // In this order: the 定额 switch runs before 面值 and 最大金额 are shown.
        Text1->setText(MSFlexGrid1->textMatrix(r, ColCode));
        Text2->setText(MSFlexGrid1->textMatrix(r, ColName));
        Check1->setChecked(MSFlexGrid1->textMatrix(r, ColFixed) == QStringLiteral("是"));
        Check1_Click();
        Text3->setText(MSFlexGrid1->textMatrix(r, ColFace));
        Text4->setText(MSFlexGrid1->textMatrix(r, ColCopies));
        Text5->setText(MSFlexGrid1->textMatrix(r, ColMax));
        Combo1->setEditText(MSFlexGrid1->textMatrix(r, ColKind));
        Text6->setText(MSFlexGrid1->textMatrix(r, ColPurpose));
        Text7->setText(MSFlexGrid1->textMatrix(r, ColLines));
        Check4->setChecked(MSFlexGrid1->textMatrix(r, ColNoNumbers) == QStringLiteral("是"));
        MSFlexGrid1->selectRow(r);
        setMode(Mode::Browse);
    }, kErrorBox);
}

void frm票据类型设置::Command1_Click()
{
    if (m_mode == Mode::Browse) {
        setMode(Mode::Add);
        Command3->setEnabled(false);
        Command2->setEnabled(true);
        Text1->setFocus();
        for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6})
            box->clear();
        Text7->setText(QStringLiteral("0"));
    } else {
        setMode(Mode::Browse);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    }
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

bool frm票据类型设置::refuse(const QString& text, QWidget* focus)
{
    platform::ui().message(text, Buttons::Ok, Icon::Information, QString());
    focus->setFocus();
    return false;
}

void frm票据类型设置::Command2_Click()
{
    const auto number = [](QLineEdit* box, const QString& column) {
        return shell::numberForColumn(box->text().trimmed(), kTable, column);
    };
    if (shell::isBlank(Text1->text())) {
        refuse(QStringLiteral("请输入发票类型代号"), Text1);
        return;
    }
    if (shell::isBlank(Text2->text())) {
        refuse(QStringLiteral("请输入发票类型"), Text2);
        return;
    }
    const bool fixed = Check1->isChecked();
    if (fixed && shell::isBlank(Text3->text())) {
        refuse(QStringLiteral("请输入面值"), Text3);
        return;
    }
    const std::optional<double> face = number(Text3, QStringLiteral("面值"));
    if (fixed && !face) {
        refuse(QStringLiteral("请输入数字"), Text3);
        return;
    }
    if (shell::isBlank(Text4->text())) {
        refuse(QStringLiteral("请输入每本（箱）票据的份数"), Text4);
        return;
    }
    const std::optional<double> copies = number(Text4, QStringLiteral("份数"));
    if (!copies) {
        refuse(QStringLiteral("请输入数字"), Text4);
        return;
    }
    // Empty is 0; anything else must be a number the column holds.
    const std::optional<double> maxAmount =
        shell::isBlank(Text5->text()) ? std::optional<double>(0) : number(Text5, QStringLiteral("最大额"));
    if (!maxAmount) {
        refuse(QStringLiteral("请输入数字"), Text5);
        return;
    }
    const std::optional<double> lines =
        shell::isBlank(Text7->text()) ? std::optional<double>(0) : number(Text7, QStringLiteral("行数"));
    if (!lines) {
        refuse(QStringLiteral("请输入数字"), Text7);
        return;
    }
    if (m_mode == Mode::Browse && !m_loaded)
        return;

    BillTypeEdit edit;
    edit.code = Text1->text();
    edit.name = Text2->text();
    edit.fixed = fixed;
    // Without 定额 the disabled box is stored as it stands, 0 when it holds no number.
    edit.faceValue = face.value_or(0);
    edit.copies = *copies;
    edit.maxAmount = *maxAmount;
    edit.purpose = Text6->text();
    edit.kind = Combo1->currentText();
    edit.lines = *lines;
    edit.noNumbers = Check4->isChecked();

    shell::Conflicts conflicts;
    conflicts.reload = [this] { LoadBillTypeGrid(); };
    conflicts.duplicate = [this, code = edit.code](const QString&) {
        platform::ui().message(code + QStringLiteral("票据类型编号已经存在，请输入新的编号"), Buttons::Ok,
                               Icon::None, QString());
        Text1->selectAll();
        Text1->setFocus();
    };
    shell::guarded([&] {
        if (m_mode == Mode::Add) {
            const BillType saved = BillTypeRecords::insert(edit);
            m_types.append(saved);
            const int r = MSFlexGrid1->addRow();
            MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r - MSFlexGrid1->fixedRows() + 1));
            writeRow(r, saved);
            MSFlexGrid1->setCurrent(r, ColCode);
            MSFlexGrid1->selectRow(r);
            m_loaded = saved;
            setMode(Mode::Browse);
            Command1->setEnabled(true);
        } else {
            const BillType saved = BillTypeRecords::update(edit, *m_loaded);
            for (BillType& b : m_types) {
                if (b.id == saved.id)
                    b = saved;
            }
            m_loaded = saved;
            const int r = rowOf(saved.id);
            if (r >= 0) {
                writeRow(r, saved);
                MSFlexGrid1->selectRow(r);
            }
        }
    }, kErrorBox, conflicts);
}

void frm票据类型设置::renumberFrom(int row)
{
    for (int r = row; r < MSFlexGrid1->rows(); ++r)
        MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r - MSFlexGrid1->fixedRows() + 1));
}

void frm票据类型设置::Command3_Click()
{
    if (m_mode == Mode::Add || !m_loaded)
        return;
    const BillType record = *m_loaded;
    if (platform::ui().message(QStringLiteral("是否确认要删除") + record.code + QStringLiteral("?"), Buttons::YesNo,
                               Icon::None, QString())
        != platform::Answer::Yes)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { LoadBillTypeGrid(); };
    shell::guarded([&] {
        BillTypeRecords::remove(record);
        m_types.removeIf([&](const BillType& b) { return b.id == record.id; });
        const int r = rowOf(record.id);
        if (m_types.isEmpty()) {
            // The editor keeps the deleted row's values: the next 确定 inserts them.
            MSFlexGrid1->clearData();
            setMode(Mode::Add);
            Command1->setEnabled(false);
            return;
        }
        if (r >= 0) {
            MSFlexGrid1->removeRowAt(r);
            renumberFrom(r);
            MSFlexGrid1->setCurrent(std::min(r, MSFlexGrid1->rows() - 1), ColCode);
        }
        MSFlexGrid1_Click();
    }, kErrorBox, conflicts);
}

void frm票据类型设置::Command4_Click()
{
    shell::closeForm(this);
}

} // namespace charges
