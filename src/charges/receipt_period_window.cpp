#include "charges/receipt_period_window.h"

#include "platform/flex_grid.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"

#include <QRadioButton>

namespace charges {

using platform::Buttons;
using platform::Icon;

namespace {

const shell::ErrorBox kErrorBox{};
constexpr int kItemName = Qt::UserRole + 1;
constexpr int kFitMargin = 90;

void okBox(const QString& text)
{
    platform::ui().message(text, Buttons::Ok, Icon::None, QString());
}

} // namespace

frm收款年月性质对应科目设置::frm收款年月性质对应科目设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    // A loaded record shows as its whole row.
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_};
    Text1 = {Text1_0_, Text1_1_};
    Option1 = {Option1_0_, Option1_1_, Option1_2_, Option1_3_};
    Combo2->setCurrentIndex(-1);
    shell::holdToColumn(Text1[0], ReceiptPeriodRecords::kTable, QStringLiteral("对应科目代号"));

    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

void frm收款年月性质对应科目设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    MSFlexGrid1->setFormatString(QStringLiteral(
        "序  |<日常收费项目                |<年月性质  |<对应科目代号             |<对应科目名称                              ||"));
    MSFlexGrid1->setColWidthTwips(ColItemCode, 0);
    MSFlexGrid1->setColWidthTwips(ColId, 0);
    MSFlexGrid1->clearData();
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setColAlignment(c, platform::AlignCenterCenter);
    setMode(Mode::Insert);
}

void frm收款年月性质对应科目设置::setMode(Mode mode)
{
    m_mode = mode;
    Command1->setText(mode == Mode::Insert ? QStringLiteral("取消") : QStringLiteral("新增"));
    if (mode == Mode::Insert)
        m_loaded.reset();
    // 删除 acts on the loaded record only.
    Command3->setEnabled(m_loaded.has_value());
}

void frm收款年月性质对应科目设置::Combo2_Click()
{
    shell::guarded([this] { listClass(); }, kErrorBox);
}

void frm收款年月性质对应科目设置::listClass()
{
    // Whatever was loaded belongs to the class shown before.
    setMode(Mode::Insert);
    const QString chargeClass = Combo2->currentText();
    Combo1->clear();
    for (const ClassItem& item : ReceiptPeriodRecords::items(chargeClass)) {
        Combo1->addItem(item.code + QLatin1Char(' ') + item.name, item.code);
        Combo1->setItemData(Combo1->count() - 1, item.name, kItemName);
    }
    Combo1->setCurrentIndex(-1);
    m_rows = ReceiptPeriodRecords::list(chargeClass);
    QList<QVariantList> rows;
    QVariantList ids;
    int n = 0;
    for (const ReceiptNatureSubject& s : m_rows) {
        rows.append({++n, s.itemName, s.nature, s.subject, s.subjectName, s.itemCode, s.id});
        ids.append(s.id);
    }
    MSFlexGrid1->setDataRows(rows, ids);
    for (int r = MSFlexGrid1->fixedRows(); r < MSFlexGrid1->rows(); ++r)
        fitColumns(r);
    if (MSFlexGrid1->rows() > MSFlexGrid1->fixedRows())
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColItem);
}

void frm收款年月性质对应科目设置::fitColumns(int row)
{
    // Columns grow to the row's text; they never shrink.
    for (int c = ColNo; c <= ColSubjectName; ++c) {
        const int wanted = MSFlexGrid1->textWidthTwips(MSFlexGrid1->textMatrix(row, c)) + kFitMargin;
        if (wanted > MSFlexGrid1->colWidthTwips(c))
            MSFlexGrid1->setColWidthTwips(c, wanted);
    }
}

int frm收款年月性质对应科目设置::rowOf(qint64 id) const
{
    for (int r = MSFlexGrid1->fixedRows(); r < MSFlexGrid1->rows(); ++r) {
        if (MSFlexGrid1->rowData(r).toLongLong() == id)
            return r;
    }
    return -1;
}

void frm收款年月性质对应科目设置::MSFlexGrid1_Click()
{
    shell::guarded([this] {
        const int r = MSFlexGrid1->row();
        if (MSFlexGrid1->rows() <= MSFlexGrid1->fixedRows() || r < MSFlexGrid1->fixedRows())
            return;
        const qint64 id = MSFlexGrid1->rowData(r).toLongLong();
        m_loaded.reset();
        for (const ReceiptNatureSubject& s : m_rows) {
            if (s.id == id)
                m_loaded = s;
        }
        setMode(Mode::Update);
        const QString itemName = MSFlexGrid1->textMatrix(r, ColItem);
        for (int i = 0; i < Combo1->count(); ++i) {
            if (Combo1->itemData(i, kItemName).toString().trimmed() == itemName) {
                Combo1->setCurrentIndex(i);
                break;
            }
        }
        const QString nature = MSFlexGrid1->textMatrix(r, ColNature);
        for (QRadioButton* o : Option1) {
            if (o->text() == nature) {
                o->setChecked(true);
                break;
            }
        }
        Text1[0]->setText(MSFlexGrid1->textMatrix(r, ColSubject));
        Text1[1]->setText(MSFlexGrid1->textMatrix(r, ColSubjectName));
        MSFlexGrid1->selectRow(r);
    }, kErrorBox);
}

void frm收款年月性质对应科目设置::Command1_Click()
{
    if (m_mode == Mode::Update) {
        setMode(Mode::Insert);
        Text1[0]->clear();
        Text1[1]->clear();
        Option1[0]->setFocus();
    } else {
        MSFlexGrid1_Click();
    }
}

void frm收款年月性质对应科目设置::Command5_Click()
{
    shell::guarded([this] {
        subjects::frm会计科目浏览::open(this, QStringLiteral("年月性质"), subjects::frm会计科目浏览::ShowAs::Modal);
    }, kErrorBox);
}

void frm收款年月性质对应科目设置::Command4_Click()
{
    shell::closeForm(this);
}

QString frm收款年月性质对应科目设置::nature() const
{
    for (QRadioButton* o : Option1) {
        if (o->isChecked())
            return o->text();
    }
    return {};
}

void frm收款年月性质对应科目设置::writeRow(int row, const ReceiptNatureSubject& s)
{
    MSFlexGrid1->setTextMatrix(row, ColItem, s.itemName);
    MSFlexGrid1->setTextMatrix(row, ColNature, s.nature);
    MSFlexGrid1->setTextMatrix(row, ColSubject, s.subject);
    MSFlexGrid1->setTextMatrix(row, ColSubjectName, s.subjectName);
    MSFlexGrid1->setTextMatrix(row, ColItemCode, s.itemCode);
    fitColumns(row);
}

void frm收款年月性质对应科目设置::Command2_Click()
{
    if (shell::isBlank(Text1[0]->text()) || shell::isBlank(Text1[1]->text())) {
        okBox(QStringLiteral("请确定对应财务科目"));
        return;
    }
    if (Combo1->currentIndex() < 0) {
        okBox(QStringLiteral("请确定日常收费项目"));
        return;
    }
    // An update changes the record loaded in the editor, nothing else.
    if (m_mode == Mode::Update && !m_loaded)
        return;
    ReceiptNatureEdit edit;
    edit.itemCode = Combo1->currentData().toString().trimmed();
    edit.itemName = Combo1->currentData(kItemName).toString().trimmed();
    edit.nature = nature();
    edit.subject = Text1[0]->text();

    ReceiptNatureSubject saved;
    saved.itemCode = edit.itemCode;
    saved.storedName = edit.itemName;
    saved.itemName = edit.itemName;
    saved.nature = edit.nature;
    saved.subject = edit.subject;
    saved.subjectName = Text1[1]->text();

    shell::Conflicts conflicts;
    conflicts.reload = [this] { listClass(); };
    conflicts.duplicate = shell::duplicateMessage(QStringLiteral("已经设置相应数据，不需新增！"));
    shell::guarded([&] {
        if (m_mode == Mode::Insert) {
            saved.id = ReceiptPeriodRecords::insert(edit);
            m_rows.append(saved);
            const int r = MSFlexGrid1->addRow();
            MSFlexGrid1->setTextMatrix(r, ColNo, QString::number(r - MSFlexGrid1->fixedRows() + 1));
            MSFlexGrid1->setTextMatrix(r, ColId, QString::number(saved.id));
            MSFlexGrid1->setRowData(r, saved.id);
            writeRow(r, saved);
            MSFlexGrid1->setCurrent(r, ColItem);
        } else {
            ReceiptPeriodRecords::update(edit, *m_loaded);
            saved.id = m_loaded->id;
            for (ReceiptNatureSubject& s : m_rows) {
                if (s.id == saved.id)
                    s = saved;
            }
            m_loaded = saved;
            const int r = rowOf(saved.id);
            if (r >= 0)
                writeRow(r, saved);
        }
    }, kErrorBox, conflicts);
}

void frm收款年月性质对应科目设置::Command3_Click()
{
    if (!m_loaded)
        return;
    const ReceiptNatureSubject record = *m_loaded;
    const QString question = QStringLiteral("确定要删除“") + record.itemName + QLatin1Char(' ') + record.nature
                             + QStringLiteral("”的对应科目？");
    if (platform::ui().message(question, Buttons::YesNo, Icon::Question, QString()) != platform::Answer::Yes)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] { listClass(); };
    shell::guarded([&] {
        ReceiptPeriodRecords::remove(record);
        m_rows.removeIf([&](const ReceiptNatureSubject& s) { return s.id == record.id; });
        const int r = rowOf(record.id);
        if (r >= 0) {
            MSFlexGrid1->removeRowAt(r);
            for (int i = r; i < MSFlexGrid1->rows(); ++i)
                MSFlexGrid1->setTextMatrix(i, ColNo, QString::number(i - MSFlexGrid1->fixedRows() + 1));
        }
        setMode(Mode::Insert);
    }, kErrorBox, conflicts);
}

} // namespace charges
