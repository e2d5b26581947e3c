#include "charges/receipt_period_window.h"

#include "platform/flex_grid.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"

#include <QRadioButton>

namespace charges {

using platform::Icon;

namespace {

constexpr int kItemName = Qt::UserRole + 1;
constexpr int kFitMargin = 90;

shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(Icon::None, Icon::Question, shell::ErrorBox{});
}

// Item codes compare as the column does: case and trailing blanks aside.
bool sameCode(QString a, QString b)
{
    while (a.endsWith(QLatin1Char(' ')))
        a.chop(1);
    while (b.endsWith(QLatin1Char(' ')))
        b.chop(1);
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The row shows the subject name as the box holds it until the class is listed again.
ReceiptNatureSubject named(ReceiptNatureSubject stored, const ReceiptNatureBoxes& edit)
{
    stored.subjectName = edit.subjectName;
    return stored;
}

} // namespace

frm收款年月性质对应科目设置::frm收款年月性质对应科目设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid1), [](const ReceiptNatureSubject& s) { return QVariant(s.id); }),
      m_boxes(ReceiptPeriodRecords::table()),
      m_editor(boxes(), m_boxes)
{
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_};
    Text1 = {Text1_0_, Text1_1_};
    Option1 = {Option1_0_, Option1_1_, Option1_2_, Option1_3_};
    Combo2->setCurrentIndex(-1);

    using S = ReceiptNatureSubject;
    m_grid.numberColumn(ColNo)
        .column(ColItem, [](const S& s) { return s.itemName; })
        .column(ColNature, [](const S& s) { return s.nature; })
        .column(ColSubject, [](const S& s) { return s.subject; })
        .column(ColSubjectName, [](const S& s) { return s.subjectName; })
        .column(ColItemCode, [](const S& s) { return s.itemCode; })
        .column(ColId, [](const S& s) { return s.id; });

    // The subject's code and name are asked for together; no refusal moves the focus.
    using B = ReceiptNatureBoxes;
    const QString noSubject = QStringLiteral("请确定对应财务科目");
    // (A member of the records' part, as a member of the boxes' record.)
    m_boxes.bind(Text1[0], static_cast<QString B::*>(&B::subject)).column(QStringLiteral("对应科目代号")).required(noSubject).keepsFocusOnRefusal();
    m_boxes.bind(Text1[1], &B::subjectName).required(noSubject).keepsFocusOnRefusal();
    // The item stays chosen on 新增: the next nature of the item is entered.
    m_boxes
        .bind(Combo1, [](const B& e) { return QVariant(e.itemCode); },
              [this](B& e, const QVariant& code) {
                  e.itemCode = code.toString().trimmed();
                  e.itemName = Combo1->currentData(kItemName).toString().trimmed();
              })
        .shownBy([this](const B& e) { showItem(e.itemCode); }, {})
        .keptOnClear()
        .required(QStringLiteral("请确定日常收费项目"))
        .keepsFocusOnRefusal();

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    // 删除 acts on the record shown only.
    m_editor.modeChanged = [this](shell::EditMode, bool shown) { Command3->setEnabled(shown); };
    m_editor.editOf = [](const S& s) {
        B e;
        e.itemCode = s.itemCode;
        e.itemName = s.itemName;
        e.nature = s.nature;
        e.subject = s.subject;
        e.subjectName = s.subjectName;
        return e;
    };
    // The nature is an option group; like the item it stays chosen on 新增.
    m_editor.show = [this](const S& s) { showNature(s.nature); };
    m_editor.readOwn = [this](B& e) {
        e.nature = nature();
        return true;
    };
    m_editor.setWrites([](const B& e) { return named(ReceiptPeriodRecords::insert(e), e); },
                       [](const B& e, const S& asRead) { return named(ReceiptPeriodRecords::update(e, asRead), e); },
                       &ReceiptPeriodRecords::remove);
    m_editor.deleteQuestion = [](const S& s) {
        return QStringLiteral("确定要删除“") + s.itemName + QLatin1Char(' ') + s.nature + QStringLiteral("”的对应科目？");
    };
    m_editor.duplicate = [this](const QString&) { m_editor.boxes().say(QStringLiteral("已经设置相应数据，不需新增！")); };
    m_editor.readAgainOnConflict = [this] { listClass(); };
    // After a delete a new assignment is entered; the boxes keep what they hold.
    m_editor.removed = [this](const auto&) { m_editor.startAdd(false); };

    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(MSFlexGrid1, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
}

void frm收款年月性质对应科目设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::setUpGrid(MSFlexGrid1,
                     QStringLiteral("序  |<日常收费项目                |<年月性质  |<对应科目代号             "
                                    "|<对应科目名称                              ||"),
                     {.hiddenColumns = 2, .wholeRows = true, .centredCells = true});
    m_grid.clear();
    m_editor.startAdd(false);
}

void frm收款年月性质对应科目设置::Combo2_Click()
{
    shell::guarded([this] { listClass(); }, m_editor.boxes().error);
}

void frm收款年月性质对应科目设置::listClass()
{
    // Whatever was shown belongs to the class shown before.
    m_editor.startAdd(false);
    const QString chargeClass = Combo2->currentText();
    Combo1->clear();
    for (const ClassItem& item : ReceiptPeriodRecords::items(chargeClass)) {
        Combo1->addItem(item.code + QLatin1Char(' ') + item.name, item.code);
        Combo1->setItemData(Combo1->count() - 1, item.name, kItemName);
    }
    Combo1->setCurrentIndex(-1);
    m_grid.setRecords(ReceiptPeriodRecords::list(chargeClass));
    m_grid.widenToText(ColNo, ColSubjectName, kFitMargin);
    if (!m_grid.isEmpty())
        MSFlexGrid1->setCurrent(MSFlexGrid1->rows() - 1, ColItem);
}

void frm收款年月性质对应科目设置::MSFlexGrid1_Click()
{
    shell::guarded([this] { m_editor.showRow(m_grid.currentRow()); }, m_editor.boxes().error);
}

void frm收款年月性质对应科目设置::showItem(const QString& code)
{
    // The item by its code: two items of a class may share a name.
    for (int i = 0; i < Combo1->count(); ++i) {
        if (sameCode(Combo1->itemData(i).toString(), code)) {
            Combo1->setCurrentIndex(i);
            return;
        }
    }
}

void frm收款年月性质对应科目设置::showNature(const QString& nature)
{
    // A nature no option carries leaves the options as they are.
    for (QRadioButton* o : Option1) {
        if (o->text() == nature) {
            o->setChecked(true);
            return;
        }
    }
}

void frm收款年月性质对应科目设置::Command1_Click()
{
    if (m_editor.adding()) {
        MSFlexGrid1_Click();
        return;
    }
    m_editor.startAdd();
    Option1[0]->setFocus();
}

void frm收款年月性质对应科目设置::Command5_Click()
{
    shell::guarded([this] {
        subjects::frm会计科目浏览::open(this, QStringLiteral("年月性质"), subjects::frm会计科目浏览::ShowAs::Modal);
    }, m_editor.boxes().error);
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

void frm收款年月性质对应科目设置::Command2_Click()
{
    // A save keeps the mode it was made in: after an insert the next nature
    // of the item is entered.
    const bool inserting = m_editor.adding();
    if (!m_editor.save())
        return;
    m_grid.widenToText(ColNo, ColSubjectName, kFitMargin);
    if (inserting)
        m_editor.startAdd(false);
}

void frm收款年月性质对应科目设置::Command3_Click()
{
    m_editor.removeShown();
}

} // namespace charges
