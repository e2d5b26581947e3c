#include "subjects/subject_conversion_window.h"

#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/error_guard.h"
#include "shell/shared_procedures.h"
#include "shell/status_panels.h"
#include "shell/window_host.h"
#include "subjects/subject_picker_window.h"
#include "subjects/subject_records.h"
#include "shell/window_kit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace subjects {

namespace {

const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, QStringLiteral("提示"),
                                platform::Icon::Information, {}};

} // namespace

frm会计科目转换::frm会计科目转换(QWidget* parent) : shell::SettingsForm(parent)
{
    setObjectName(windowName());
    setWindowTitle(QStringLiteral("会计科目转换"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    auto* area = new QWidget(this);
    auto place = [area](QWidget* w, const QRect& r) {
        w->setParent(area);
        w->setGeometry(r);
    };
    auto label = [&](const QString& text, int left, int top) {
        auto* l = new QLabel(text, area);
        l->move(left / 15, top / 15);
        return l;
    };
    Label3 = label(QStringLiteral("发票科目明细"), 120, 120);
    Label3->setObjectName(QStringLiteral("Label3"));
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    place(List1, shell::twipsRect(90, 360, 2595, 4740));
    label(QStringLiteral("发票科目代号"), 2880, 420);
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    place(Text1, shell::twipsRect(4080, 360, 2500, 300));
    label(QStringLiteral("发票科目名称"), 2880, 810);
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    place(Text2, shell::twipsRect(4080, 750, 2500, 300));
    label(QStringLiteral("会计科目"), 2910, 1215);
    Text3 = new QLineEdit;
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setReadOnly(true);
    place(Text3, shell::twipsRect(4080, 1140, 2500, 300));
    Command5 = new QToolButton;
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command5->setToolTip(QStringLiteral("选择会计科目"));
    place(Command5, shell::twipsRect(6660, 1140, 345, 300));
    label(QStringLiteral("备    注"), 2880, 2610);
    Text4 = new QPlainTextEdit;
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(Text4, shell::twipsRect(4080, 1530, 2505, 2300));
    Command1 = shell::named<QPushButton>(QStringLiteral("Command1"), QStringLiteral("新增"));
    place(Command1, shell::twipsRect(4530, 4410, 1000, 330));
    Command2 = shell::named<QPushButton>(QStringLiteral("Command2"), QStringLiteral("确定"));
    place(Command2, shell::twipsRect(5580, 4410, 1000, 330));
    Command3 = shell::named<QPushButton>(QStringLiteral("Command3"), QStringLiteral("删除"));
    place(Command3, shell::twipsRect(4530, 4770, 1000, 330));
    Command4 = shell::named<QPushButton>(QStringLiteral("Command4"), QStringLiteral("退出"));
    place(Command4, shell::twipsRect(5580, 4770, 1000, 330));
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);
    area->setFixedSize(shell::twipsRect(0, 0, 7110, 5250).size());

    StatusBar1 = new shell::StatusPanels(shell::StatusPanels::departmentPostDateTime(true), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area);
    layout->addWidget(StatusBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Command2);
    setTabOrder(Command2, Command4);
    setTabOrder(Command4, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, List1);
    setTabOrder(List1, Command5);
    Text4->setTabChangesFocus(true);

    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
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
        const QList<InvoiceSubjectMapping> rows = InvoiceMappingRecords::list();
        {
            const QSignalBlocker block(List1);
            List1->clear();
            for (const InvoiceSubjectMapping& m : rows)
                List1->addItem(m.invoiceCode + QLatin1Char(' ') + m.invoiceName);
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
    Text3->clear();
    Text4->clear();
}

void frm会计科目转换::List1_Click()
{
    if (List1->currentRow() < 0)
        return;
    shell::guarded([this] {
        const QString code = platform::KeyedTree::codeOf(List1->currentItem()->text());
        if (const auto m = InvoiceMappingRecords::byCode(code)) {
            Text1->setText(m->invoiceCode);
            Text2->setText(m->invoiceName);
            Text3->setText(m->subjectCode + QLatin1Char(' ') + m->subjectName);
            Text4->setPlainText(m->remark);
        }
        Text1->setReadOnly(true);
        Command1->setText(QStringLiteral("新增"));
    }, kErrorBox);
}

void frm会计科目转换::Command1_Click()
{
    if (Command1->text() != QStringLiteral("新增")) {
        Command1->setText(QStringLiteral("新增"));
        return;
    }
    Command1->setText(QStringLiteral("取消"));
    clearBoxes();
    List1->setCurrentRow(-1);
    Text1->setReadOnly(false);
    Text1->setFocus();
}

void frm会计科目转换::Command2_Click()
{
    if (Text1->text().isEmpty()) {
        shell::infoBox(QStringLiteral("发票科目代号不能为空!"));
        return;
    }
    if (Text2->text().isEmpty()) {
        shell::infoBox(QStringLiteral("发票科目名称不能为空!"));
        return;
    }
    if (Text3->text().isEmpty()) {
        shell::infoBox(QStringLiteral("会计科目不能为空!"));
        return;
    }
    const bool adding = Command1->text() == QStringLiteral("取消");
    const QListWidgetItem* item = selectedItem();
    if (!adding && !item) {
        shell::infoBox(QStringLiteral("没有可以修改的科目!"));
        return;
    }
    const QString stored = item ? platform::KeyedTree::codeOf(item->text()) : QString();
    shell::guarded([&] {
        InvoiceSubjectMapping m;
        m.invoiceCode = Text1->text().trimmed();
        m.invoiceName = Text2->text().trimmed();
        m.subjectCode = platform::KeyedTree::codeOf(Text3->text());
        m.subjectName = platform::KeyedTree::nameOf(Text3->text());
        m.remark = Text4->toPlainText().trimmed();
        if (adding) {
            InvoiceMappingRecords::insert(m, shell::currentUser().UserCode);
            refreshList();
            Command1->setText(QStringLiteral("取消"));
            clearBoxes();
            List1->setCurrentRow(-1);
            Text1->setReadOnly(false);
        } else {
            InvoiceMappingRecords::update(stored, m, shell::currentUser().UserCode);
            refreshList();
            Command1->setText(QStringLiteral("新增"));
        }
    }, kErrorBox);
}

void frm会计科目转换::Command3_Click()
{
    if (!selectedItem()) {
        shell::infoBox(QStringLiteral("没有可以删除的信息!"));
        return;
    }
    const QString text = selectedItem()->text();
    if (platform::ui().message(QStringLiteral("是否要删除  发票科目为= ") + text
                                   + QStringLiteral("的信息？"),
                               platform::Buttons::YesNo, platform::Icon::Information)
        != platform::Answer::Yes)
        return;
    shell::guarded([&] {
        InvoiceMappingRecords::remove(platform::KeyedTree::codeOf(text));
        refreshList();
        Command1->setText(QStringLiteral("新增"));
        clearBoxes();
        List1->setCurrentRow(-1);
        shell::infoBox(QStringLiteral("删除成功!"));
    }, kErrorBox);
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
