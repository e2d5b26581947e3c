#include "subjects/subject_conversion_window.h"

#include "platform/ui.h"
#include "shell/window_kit.h"
#include "subjects/picked_subject.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_records.h"

#include <QEvent>
#include <QLayout>
#include <QListView>
#include <QMdiSubWindow>
#include <QStyle>

namespace subjects {

namespace {

shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(
        platform::Icon::Information, platform::Icon::Information,
        {shell::ErrorStyle::Standard, QStringLiteral("提示"), platform::Icon::Information, {}});
}

const shell::WindowBoxes kBoxes = boxes();
const shell::ErrorBox& kErrorBox = kBoxes.error;

const QString kTable = QStringLiteral("票据科目转换");

QString entryText(const InvoiceSubjectMapping& m)
{
    return m.invoiceCode + QLatin1Char(' ') + m.invoiceName;
}

} // namespace

frm会计科目转换::frm会计科目转换(QWidget* parent)
    : shell::SettingsForm(parent),
      // A mapping's key: its invoice code.
      m_mappings([](const InvoiceSubjectMapping& m) { return QVariant(m.invoiceCode); }),
      m_listBox((setupUi(this), List1), m_mappings, entryText),
      m_boxes(kTable),
      m_editor(kBoxes, m_boxes)
{
    setObjectName(windowName());
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    StatusBar1->setPanels(shell::StatusPanels::departmentPostDateTime(true));
    bindBoxes();

    using M = InvoiceSubjectMapping;
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    // A change needs the row the list has selected (a control-click takes
    // the selection off and leaves the row current).
    m_editor.setChecks({{[this] { return m_editor.adding() || m_listBox.selected(); },
                         QStringLiteral("没有可以修改的科目!"), nullptr}});
    m_editor.setWrites(
        [](const M& m) { return InvoiceMappingRecords::insert(m, shell::Stamp::now()); },
        // With the row as read, a row gone is StaleRecord: an update always has the mapping stored.
        [](const M& m, const M& asRead) {
            return InvoiceMappingRecords::update(asRead.invoiceCode, m, shell::Stamp::now(), asRead).value();
        },
        [](const M& asRead) { InvoiceMappingRecords::remove(asRead.invoiceCode, asRead); });
    m_editor.deleteQuestion = [this](const M&) {
        return QStringLiteral("是否要删除  发票科目为= ") + entryText(*m_listBox.selected()) + QStringLiteral("的信息？");
    };
    // After a write the list is read again and shows its first row.
    m_editor.readAgain = [this] { refreshList(); };
    // Another user changed or removed the row: the list is read again, and
    // shows its first row. A code taken meanwhile shows the error box.
    m_editor.readAgainOnConflict = [this] {
        refreshList();
        m_editor.cancelAdd();
        if (m_mappings.isEmpty())
            m_boxes.clear();
    };
    // After a delete: no row selected, the boxes empty.
    m_editor.removed = [this](const M&) {
        m_boxes.clear();
        m_listBox.select(-1);
        m_editor.forget();
    };

    // The entry chosen shows its row, by a click or a key.
    shell::connectItemClick(List1, [this] { List1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
}

bool frm会计科目转换::event(QEvent* event)
{
    // Hosted as a child window, the frame has the fixed border of the design:
    // a title with the close button, no minimise or maximise.
    if (event->type() == QEvent::ParentChange) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
            // The frame keeps to the window's fixed size.
            if (QLayout* layout = frame->layout())
                layout->setSizeConstraint(QLayout::SetFixedSize);
        }
    }
    return shell::SettingsForm::event(event);
}

void frm会计科目转换::bindBoxes()
{
    // Held to the columns they are saved into, as the save trims them; an
    // empty box is refused, its message leaving the focus where it is.
    using M = InvoiceSubjectMapping;
    using shell::Trim;
    using Blanks = shell::BoxBase::Blanks;
    m_boxes.bind(Text1, &M::invoiceCode).column(QStringLiteral("发票科目代号")).trim(Trim::Whitespace)
        .required(QStringLiteral("发票科目代号不能为空!"), Blanks::Text).keepsFocusOnRefusal();
    m_boxes.bind(Text2, &M::invoiceName).column(QStringLiteral("发票科目名称")).trim(Trim::Whitespace)
        .required(QStringLiteral("发票科目名称不能为空!"), Blanks::Text).keepsFocusOnRefusal();
    // The subject as the picker hands it over: "code name", its code and name kept beside.
    m_boxes
        .bind(Text3, {},
              [this](M& m, const QVariant&) {
                  m.subjectCode = pickedCode(Text3);
                  m.subjectName = pickedName(Text3);
              })
        .shownBy([this](const M& m) {
                     showPicked(Text3, m.subjectCode + QLatin1Char(' ') + m.subjectName, m.subjectCode, m.subjectName);
                 },
                 [this] { showPicked(Text3, {}, {}, {}); })
        .required(QStringLiteral("会计科目不能为空!"), Blanks::Text)
        .keepsFocusOnRefusal();
    m_boxes.bind(Text4, &M::remark).column(QStringLiteral("备注")).trim(Trim::Whitespace);
}

void frm会计科目转换::onLoad()
{
    shell::centreInMainWindowSoon(this);
    StatusBar1->showUserDepartmentAndPost();
    refreshList();
}

void frm会计科目转换::refreshList()
{
    shell::guarded([this] {
        // Read again, the list has no current entry until the first is made so.
        m_mappings.setRecords(InvoiceMappingRecords::list());
        if (!m_mappings.isEmpty())
            m_listBox.select(0);
    }, kErrorBox);
}

void frm会计科目转换::List1_Click()
{
    const InvoiceSubjectMapping* listed = m_listBox.selected();
    if (!listed)
        return;
    // Until it is read the row is expected empty: one gone meanwhile, or
    // whose read failed, is found changed by a change, never written anew.
    const QString code = listed->invoiceCode;
    m_editor.setShown(InvoiceSubjectMapping{code, {}, {}, {}, {}});
    shell::guarded([&] {
        if (const auto m = InvoiceMappingRecords::byCode(code))
            m_editor.showRecord(*m);
        else
            m_editor.cancelAdd(); // the boxes keep what they hold
        Text1->setReadOnly(true);
    }, kErrorBox);
}

void frm会计科目转换::startAdding()
{
    m_editor.startAdd();
    m_listBox.select(-1);
    Text1->setReadOnly(false);
}

void frm会计科目转换::Command1_Click()
{
    if (m_editor.adding()) {
        // The boxes keep their text and the list stays without a selection.
        m_editor.cancelAdd();
        return;
    }
    startAdding();
    Text1->setFocus();
}

void frm会计科目转换::Command2_Click()
{
    // After an insert the next row is typed.
    const bool adding = m_editor.adding();
    if (m_editor.save() && adding)
        startAdding();
}

void frm会计科目转换::Command3_Click()
{
    if (!m_listBox.selected()) {
        kBoxes.say(QStringLiteral("没有可以删除的信息!"));
        return;
    }
    if (m_editor.removeShown())
        kBoxes.say(QStringLiteral("删除成功!"));
}

void frm会计科目转换::Command4_Click()
{
    shell::closeForm(this);
}

void frm会计科目转换::Command5_Click()
{
    frm会计科目浏览::open(this, QStringLiteral("会计科目转换"), frm会计科目浏览::ShowAs::Modeless);
}

} // namespace subjects
