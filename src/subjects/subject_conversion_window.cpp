#include "subjects/subject_conversion_window.h"

#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_records.h"

#include <QEvent>
#include <QLayout>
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

// A list item's record key: the invoice code it was listed for.
QString codeOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toString();
}

} // namespace

frm会计科目转换::frm会计科目转换(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    StatusBar1->setPanels(shell::StatusPanels::departmentPostDateTime(true));
    // Held to the columns they are saved into, as the save trims them.
    shell::holdToColumn(Text1, kTable, QStringLiteral("发票科目代号"), shell::Trim::Whitespace);
    shell::holdToColumn(Text2, kTable, QStringLiteral("发票科目名称"), shell::Trim::Whitespace);
    shell::holdToColumn(Text4, kTable, QStringLiteral("备注"), shell::Trim::Whitespace);

    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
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

void frm会计科目转换::onLoad()
{
    shell::centreInMainWindowSoon(this);
    StatusBar1->showUserDepartmentAndPost();
    refreshList();
}

void frm会计科目转换::setMode(Mode mode)
{
    m_mode = mode;
    Command1->setText(mode == Mode::Add ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void frm会计科目转换::refreshList()
{
    shell::guarded([this] {
        const QList<InvoiceSubjectMapping> rows = InvoiceMappingRecords::list();
        {
            const QSignalBlocker block(List1);
            List1->clear();
            for (const InvoiceSubjectMapping& m : rows) {
                auto* item = new QListWidgetItem(m.invoiceCode + QLatin1Char(' ') + m.invoiceName);
                item->setData(Qt::UserRole, m.invoiceCode);
                List1->addItem(item);
            }
            List1->setCurrentRow(-1);
        }
        if (List1->count() > 0)
            List1->setCurrentRow(0);
    }, kErrorBox);
}

QListWidgetItem* frm会计科目转换::selectedItem() const
{
    // A control-click unselects the current item and leaves it current.
    QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void frm会计科目转换::clearBoxes()
{
    Text1->clear();
    Text2->clear();
    showPicked(Text3, {}, {}, {});
    Text4->clear();
}

void frm会计科目转换::List1_Click()
{
    if (List1->currentRow() < 0)
        return;
    shell::guarded([this] {
        const QString code = codeOf(List1->currentItem());
        const auto m = InvoiceMappingRecords::byCode(code);
        if (m) {
            Text1->setText(m->invoiceCode);
            Text2->setText(m->invoiceName);
            showPicked(Text3, m->subjectCode + QLatin1Char(' ') + m->subjectName, m->subjectCode,
                       m->subjectName);
            Text4->setPlainText(m->remark);
        }
        // A row gone meanwhile is expected empty: a change then finds it
        // changed, never written anew.
        m_shown = m.value_or(InvoiceSubjectMapping{code, {}, {}, {}, {}});
        Text1->setReadOnly(true);
        setMode(Mode::Browse);
    }, kErrorBox);
}

void frm会计科目转换::Command1_Click()
{
    if (m_mode == Mode::Add) {
        // The boxes keep their text and the list stays without a selection.
        setMode(Mode::Browse);
        return;
    }
    setMode(Mode::Add);
    clearBoxes();
    List1->setCurrentRow(-1);
    Text1->setReadOnly(false);
    Text1->setFocus();
}

void frm会计科目转换::Command2_Click()
{
    if (Text1->text().isEmpty()) {
        kBoxes.say(QStringLiteral("发票科目代号不能为空!"));
        return;
    }
    if (Text2->text().isEmpty()) {
        kBoxes.say(QStringLiteral("发票科目名称不能为空!"));
        return;
    }
    if (Text3->text().isEmpty()) {
        kBoxes.say(QStringLiteral("会计科目不能为空!"));
        return;
    }
    const bool adding = m_mode == Mode::Add;
    const QListWidgetItem* item = selectedItem();
    if (!adding && !item) {
        kBoxes.say(QStringLiteral("没有可以修改的科目!"));
        return;
    }
    const QString stored = item ? codeOf(item) : QString();
    shell::guarded([&] {
        InvoiceSubjectMapping m;
        m.invoiceCode = Text1->text().trimmed();
        m.invoiceName = Text2->text().trimmed();
        m.subjectCode = pickedCode(Text3);
        m.subjectName = pickedName(Text3);
        m.remark = Text4->toPlainText().trimmed();
        if (adding) {
            InvoiceMappingRecords::insert(m, shell::currentUser().UserCode);
            refreshList();
            setMode(Mode::Add);
            clearBoxes();
            List1->setCurrentRow(-1);
            Text1->setReadOnly(false);
        } else {
            InvoiceMappingRecords::update(stored, m, shell::currentUser().UserCode, shownAs(stored));
            refreshList();
            setMode(Mode::Browse);
        }
    }, kErrorBox, reloadOnConflict());
}

void frm会计科目转换::Command3_Click()
{
    const QListWidgetItem* item = selectedItem();
    if (!item) {
        kBoxes.say(QStringLiteral("没有可以删除的信息!"));
        return;
    }
    const QString code = codeOf(item);
    if (!kBoxes.ask(QStringLiteral("是否要删除  发票科目为= ") + item->text() + QStringLiteral("的信息？")))
        return;
    shell::guarded([&] {
        InvoiceMappingRecords::remove(code, shownAs(code));
        refreshList();
        setMode(Mode::Browse);
        clearBoxes();
        List1->setCurrentRow(-1);
        kBoxes.say(QStringLiteral("删除成功!"));
    }, kErrorBox, reloadOnConflict());
}

InvoiceSubjectMapping frm会计科目转换::shownAs(const QString& code) const
{
    // The list's selection and the row shown go together; should they not,
    // the selected row is expected as it was never read (empty).
    return m_shown && m_shown->invoiceCode == code ? *m_shown
                                                   : InvoiceSubjectMapping{code, {}, {}, {}, {}};
}

shell::Conflicts frm会计科目转换::reloadOnConflict()
{
    // Another user changed or removed the row: the list is read again, and
    // shows its first row. A code taken meanwhile shows the error box.
    shell::Conflicts c;
    c.readAgain = [this] {
        refreshList();
        setMode(Mode::Browse);
        if (List1->count() == 0)
            clearBoxes();
    };
    return c;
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
