#include "charges/payment_method_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_tree_loader.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>

namespace charges {

using platform::Buttons;
using platform::Icon;

namespace {

const QString kTable = QStringLiteral("收款方式列表");
const QString kTitle = QStringLiteral("系统提示");
const shell::ErrorBox kClickBox{shell::ErrorStyle::NumberRunOn, kTitle, Icon::Information, {}};
const shell::ErrorBox kDeleteBox{shell::ErrorStyle::NumberBlankProc, {}, Icon::None, QStringLiteral("SFFS_Del")};
const shell::ErrorBox kLoadBox{};

void okBox(const QString& text)
{
    platform::ui().message(text, Buttons::Ok, Icon::None, QString());
}

QString duplicateText(const QString& name)
{
    return QStringLiteral("“") + name + QStringLiteral("”收款方式已经设置");
}

} // namespace

frm收费方式设置::frm收费方式设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    // A loaded record shows as its whole row.
    MSFlexGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_, Label1_4_};
    Text1 = {Text1_0_, Text1_1_, Text1_2_, Text1_3_};
    shell::holdToColumn(Text1[0], kTable, QStringLiteral("收款方式"));
    shell::holdToColumn(Text1[3], kTable, QStringLiteral("备注"));
    StatusBar1->setPanels(shell::StatusPanels::departmentPostDateTime());
    TreeView1->hide();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QToolButton::clicked, this, [this] { Command4_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
}

void frm收费方式设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    StatusBar1->showUserDepartmentAndPost();
    MSFlexGrid2->setFormatString(QStringLiteral(
        "^序 |<收款方式                |^手续费|>手续费费率|<手续费对应科目                 |<备注                           |"));
    for (int c = 0; c < MSFlexGrid2->cols(); ++c)
        MSFlexGrid2->setColAlignment(c, platform::AlignCenterCenter);
    MSFlexGrid2->setColWidthTwips(ColId, 0);
    shell::guarded([this] {
        会计科目刷新();
        SFFS_List();
    }, kLoadBox);
    TreeView1->hide();
}

void frm收费方式设置::会计科目刷新()
{
    subjects::SubjectTreeSettings s;
    s.rootImage = 1;
    s.childImage = 1;
    subjects::SubjectTreeLoader::load(TreeView1, s);
}

void frm收费方式设置::SFFS_List()
{
    m_methods = PaymentMethodRecords::list();
    QList<QVariantList> rows;
    QVariantList ids;
    int n = 0;
    for (const PaymentMethod& m : m_methods) {
        // The subject as the tree shows it, found by its key.
        QString subject;
        if (!m.subject.isNull()) {
            if (const QTreeWidgetItem* node = TreeView1->node(subjects::SubjectTreeLoader::nodeKey(m.subject.toString())))
                subject = node->text(0);
        }
        rows.append({++n, m.name, m.fee ? QStringLiteral("有") : QString(), m.rate, subject, m.remark, m.id});
        ids.append(m.id);
    }
    MSFlexGrid2->setDataRows(rows, ids);
    if (MSFlexGrid2->rows() > 1)
        MSFlexGrid2->setCurrent(MSFlexGrid2->rows() - 1, ColName);
}

bool frm收费方式设置::dataRows() const
{
    return MSFlexGrid2->rows() > MSFlexGrid2->fixedRows();
}

void frm收费方式设置::setMode(Mode mode)
{
    m_mode = mode;
    Command1->setText(mode == Mode::New ? QStringLiteral("取消") : QStringLiteral("新增"));
}

void frm收费方式设置::MSFlexGrid2_Click()
{
    shell::guarded([this] {
        setMode(Mode::Browse);
        TreeView1->hide();
        m_loaded.reset();
        const int r = MSFlexGrid2->row();
        if (!dataRows() || r < MSFlexGrid2->fixedRows())
            return;
        const qint64 id = MSFlexGrid2->rowData(r).toLongLong();
        for (const PaymentMethod& m : m_methods) {
            if (m.id == id)
                m_loaded = m;
        }
        Text1[0]->setReadOnly(true);
        Text1[0]->setText(MSFlexGrid2->textMatrix(r, ColName));
        Check1->setChecked(!MSFlexGrid2->textMatrix(r, ColFee).isEmpty());
        Check1_Click();
        Text1[1]->setText(MSFlexGrid2->textMatrix(r, ColRate));
        // A subject the tree does not know shows nothing and stores nothing.
        shell::showCoded(Text1[2], MSFlexGrid2->textMatrix(r, ColSubject),
                         m_loaded ? m_loaded->subject.toString() : QString());
        Text1[3]->setText(MSFlexGrid2->textMatrix(r, ColRemark));
        Command2->setEnabled(true);
        Command3->setEnabled(true);
        MSFlexGrid2->selectRow(r);
    }, kClickBox);
}

void frm收费方式设置::Command1_Click()
{
    shell::guarded([this] {
        if (m_mode == Mode::Browse) {
            setMode(Mode::New);
            m_loaded.reset();
            Text1[0]->setReadOnly(false);
            for (QLineEdit* box : Text1)
                box->clear();
            Command3->setEnabled(false);
            Command2->setEnabled(true);
            Check1->setChecked(false);
            Check1_Click();
        } else {
            setMode(Mode::Browse);
            m_loaded.reset();
            Command3->setEnabled(false);
            Command2->setEnabled(false);
            TreeView1->hide();
        }
    }, kClickBox);
}

void frm收费方式设置::Check1_Click()
{
    const bool fee = Check1->isChecked();
    for (int i = 1; i <= 3; ++i)
        Label1[i]->setEnabled(fee);
    Text1[1]->setReadOnly(!fee);
    Text1[2]->setReadOnly(!fee);
    Command4->setEnabled(fee);
}

void frm收费方式设置::Command4_Click()
{
    TreeView1->setVisible(!TreeView1->isVisible());
    TreeView1->raise();
}

void frm收费方式设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString key = platform::KeyedTree::key(node);
    shell::showCoded(Text1[2], node->text(0), key.mid(1));
    TreeView1->hide();
}

void frm收费方式设置::Command2_Click()
{
    SFFS_Save();
}

void frm收费方式设置::Command3_Click()
{
    SFFS_Del();
}

void frm收费方式设置::SFFS_Save()
{
    const QString name = Text1[0]->text();
    if (shell::isBlank(name)) {
        okBox(QStringLiteral("请输入收款方式"));
        return;
    }
    // Browsing with no method loaded (the list is empty): nothing to change.
    if (m_mode == Mode::Browse && (!m_loaded || !dataRows()))
        return;
    if (m_mode == Mode::New) {
        for (int r = MSFlexGrid2->fixedRows(); r < MSFlexGrid2->rows(); ++r) {
            if (MSFlexGrid2->textMatrix(r, ColName) == name) {
                okBox(duplicateText(name));
                return;
            }
        }
    }
    PaymentMethodEdit edit;
    edit.name = name;
    edit.fee = Check1->isChecked();
    edit.remark = Text1[3]->text();
    if (edit.fee) {
        if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty()) {
            okBox(QStringLiteral("请输入费率和对应科目"));
            return;
        }
        const std::optional<double> rate = shell::numberForColumn(Text1[1]->text().trimmed(), kTable,
                                                                  QStringLiteral("费率"));
        if (!rate) {
            okBox(QStringLiteral("请输入数字"));
            Text1[1]->setFocus();
            return;
        }
        edit.rate = *rate;
        edit.subject = shell::codeInBox(Text1[2]);
        if (!shell::fitsColumn(edit.subject, kTable, QStringLiteral("对应科目"))) {
            okBox(QStringLiteral("请输入费率和对应科目"));
            Text1[2]->setFocus();
            return;
        }
    }
    shell::Conflicts conflicts;
    conflicts.reload = [this] {
        SFFS_List();
        MSFlexGrid2_Click();
    };
    conflicts.duplicate = [name](const QString&) { okBox(duplicateText(name)); };
    const bool adding = m_mode == Mode::New;
    const bool saved = shell::guarded([&] {
        if (adding)
            PaymentMethodRecords::insert(edit);
        else
            PaymentMethodRecords::update(edit, *m_loaded);
        SFFS_List();
    }, kLoadBox, conflicts);
    if (!saved)
        return;
    shell::infoBox(adding ? QStringLiteral("新增成功") : QStringLiteral("修改成功"), kTitle);
    selectByName(name);
}

void frm收费方式设置::selectByName(const QString& name)
{
    for (int r = MSFlexGrid2->fixedRows(); r < MSFlexGrid2->rows(); ++r) {
        if (MSFlexGrid2->textMatrix(r, ColName) == name) {
            MSFlexGrid2->setCurrent(r, ColName);
            MSFlexGrid2_Click();
            return;
        }
    }
}

void frm收费方式设置::SFFS_Del()
{
    if (!m_loaded || !dataRows())
        return;
    if (platform::ui().message(QStringLiteral("确定要删除") + Text1[0]->text(), Buttons::YesNo, Icon::None,
                               QString())
        != platform::Answer::Yes)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this] {
        SFFS_List();
        MSFlexGrid2_Click();
    };
    const bool done = shell::guarded([this] {
        PaymentMethodRecords::remove(*m_loaded);
        SFFS_List();
    }, kDeleteBox, conflicts);
    if (!done)
        return;
    MSFlexGrid2_Click();
    shell::infoBox(QStringLiteral("删除成功!"), kTitle);
}

} // namespace charges
