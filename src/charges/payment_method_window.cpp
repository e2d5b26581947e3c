/*
 * Binds the payment-method grid, the edit boxes and an EditorController into one settings window,
 * with the controller's callbacks wired to PaymentMethodRecords. onLoad fills the subject tree
 * before the list, because the subject column looks up its text in that tree. A grid click shows
 * the current row through the controller, and 新增 toggles Add mode. 确定 saves and then reselects the
 * saved row, and 删除 removes the shown method. The fee check box decides whether the rate box, the
 * subject box and the subject drop-down can be used.
 */
#include "charges/payment_method_window.h"

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"
#include "subjects/subject_tree_loader.h"

#include <QCoreApplication>
#include <QTreeWidgetItem>

namespace charges {

using platform::Icon;

namespace {

const QString kTable = QStringLiteral("收款方式列表");
const QString kRate = QStringLiteral("费率");
// Error box used when a grid click or the 新增 button fails inside shell::guarded.
const shell::ErrorBox kClickBox{shell::ErrorStyle::NumberRunOn, shell::promptTitle(), Icon::Information, {}};

shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::plain(shell::ErrorBox{});
    // Deletes get their own error box; every other message uses the plain boxes.
    b.setDeleteError(shell::ErrorBox{shell::ErrorStyle::NumberBlankProc, {}, Icon::None, QStringLiteral("SFFS_Del")});
    return b;
}

QString duplicateText(const QString& name)
{
    return QStringLiteral("“") + name + QStringLiteral("”收款方式已经设置");
}

} // namespace

frm收费方式设置::frm收费方式设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_grid((setupUi(this), MSFlexGrid2), [](const PaymentMethod& m) { return QVariant(m.id); }),
      m_boxes(kTable),
      m_editor(boxes(), m_boxes)
{
    Label1 = {Label1_0_, Label1_1_, Label1_2_, Label1_3_, Label1_4_};
    Text1 = {Text1_0_, Text1_1_, Text1_2_, Text1_3_};
    StatusBar1->setPanels(shell::StatusPanels::departmentPostDateTime());
    TreeView1->hide();

    using M = PaymentMethod;
    // ColSubject looks up its text in TreeView1, so it stays empty until 会计科目刷新 has filled the
    // tree.
    m_grid.numberColumn(ColNo)
        .column(ColName, [](const M& m) { return m.name; })
        .column(ColFee, [](const M& m) { return m.fee ? QStringLiteral("有") : QString(); })
        .column(ColRate, [](const M& m) { return m.rate; })
        .column(ColSubject, [this](const M& m) { return subjectText(m.subject); })
        .column(ColRemark, [](const M& m) { return m.remark; })
        .column(ColId, [](const M& m) { return m.id; });

    m_editor.bindGrid(&m_grid);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](Mode mode, bool shown) {
        // A method's name is never changed. With no method shown in Browse the
        // buttons stay as they are: after the last method went they act on nothing.
        if (mode == Mode::Add) {
            Text1[0]->setReadOnly(false);
            Command2->setEnabled(true);
            Command3->setEnabled(false);
        } else if (shown) {
            Text1[0]->setReadOnly(true);
            Command2->setEnabled(true);
            Command3->setEnabled(true);
        }
    };
    // The rate is shown as stored, the subject by showMethod; a method
    // without a fee stores neither.
    using E = PaymentMethodEdit;
    m_boxes.bind(Text1[0], &E::name)
        .column(QStringLiteral("收款方式"))
        .insertOnly()
        .required(QStringLiteral("请输入收款方式"))
        .keepsFocusOnRefusal();
    m_boxes.bind(Check1, &E::fee);
    m_boxes.bind(Text1[1], [](const E& e) { return e.rate; }, [](E& e, const QVariant& rate) {
        // Text that is not a number reads as 0 here; readOwn refuses it when the fee is set, and
        // without a fee the records store Null for the rate anyway.
        e.rate = shell::numberForColumn(rate.toString().trimmed(), kTable, kRate).value_or(0);
    });
    // There is no getter: showMethod fills this box, and a save takes the code the box holds, not
    // the text it shows.
    m_boxes.bind(Text1[2], {}, [this](E& e, const QVariant&) { e.subject = shell::codeInBox(Text1[2]); });
    m_boxes.bind(Text1[3], &E::remark).column(QStringLiteral("备注"));
    // The subject is left out here; the save reads it from Text1[2] through its binding.
    m_editor.editOf = [](const M& m) {
        E e;
        e.name = m.name;
        e.fee = m.fee;
        e.rate = m.rate;
        e.remark = m.remark.toString();
        return e;
    };
    m_editor.show = [this](const M& m) { showMethod(m); };
    m_editor.clear = [this] { Check1_Click(); };
    // A name the list shows is refused before the fee is looked at; with a
    // fee, its rate and subject: both given, a number, a code its column holds.
    m_editor.readOwn = [this](E& e) {
        const shell::WindowBoxes& b = m_editor.boxes();
        // The comparison is exact.
        if (m_editor.adding() && m_grid.rowWhere([&](const M& m) { return m.name == e.name; }) >= 0)
            return b.refuse(duplicateText(e.name), nullptr);
        if (!e.fee)
            return true;
        if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty())
            return b.refuse(QStringLiteral("请输入费率和对应科目"), nullptr);
        // The box text is checked here rather than e.rate, because the binding sets e.rate to 0
        // for a non-number.
        if (!shell::numberForColumn(Text1[1]->text().trimmed(), kTable, kRate))
            return b.refuse(QStringLiteral("请输入数字"), Text1[1]);
        if (!shell::fitsColumn(e.subject, kTable, QStringLiteral("对应科目")))
            return b.refuse(QStringLiteral("请输入费率和对应科目"), Text1[2]);
        return true;
    };
    // Update and remove are given the method as read, so a record changed since the list was read
    // is not overwritten.
    m_editor.setWrites(&PaymentMethodRecords::insert, &PaymentMethodRecords::update, &PaymentMethodRecords::remove);
    m_editor.deleteQuestion = [](const M& m) { return QStringLiteral("确定要删除") + m.name; };
    // A name stored meanwhile.
    m_editor.duplicate = [this](const QString&) { m_editor.boxes().say(duplicateText(Text1[0]->text())); };
    m_editor.readAgain = [this] { SFFS_List(); };
    // After a delete the refilled list's current row, its last, is shown.
    m_editor.removed = [this](const PaymentMethod&) { MSFlexGrid2_Click(); };

    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(MSFlexGrid2, &platform::FlexGrid::dataCellClicked, this, [this] { MSFlexGrid2_Click(); });
}

void frm收费方式设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    StatusBar1->showUserDepartmentAndPost();
    shell::setUpGrid(MSFlexGrid2,
                     QStringLiteral("^序 |<收款方式                |^手续费|>手续费费率|<手续费对应科目                 "
                                    "|<备注                           |"),
                     {.hiddenColumns = 1, .wholeRows = true, .centredCells = true});
    // The subject tree is loaded before the list so that the subject column can find each code's
    // text. A failure in either step is shown in the window's error box.
    shell::guarded([this] {
        会计科目刷新();
        SFFS_List();
    }, m_editor.boxes().error);
    TreeView1->hide();
}

void frm收费方式设置::会计科目刷新()
{
    subjects::SubjectTreeSettings s;
    s.rootImage = 1;
    s.childImage = 1;
    subjects::SubjectTreeLoader::load(TreeView1, s);
}

QString frm收费方式设置::subjectText(const QVariant& code) const
{
    if (code.isNull())
        return {};
    const QTreeWidgetItem* node = TreeView1->node(subjects::SubjectTreeLoader::nodeKey(code.toString()));
    return node ? node->text(0) : QString();
}

void frm收费方式设置::SFFS_List()
{
    m_grid.setRecords(PaymentMethodRecords::list());
    // The last row becomes current but is not shown in the editor; callers such as the removed
    // callback click the grid to show it.
    if (!m_grid.isEmpty())
        MSFlexGrid2->setCurrent(MSFlexGrid2->rows() - 1, ColName);
}

void frm收费方式设置::showMethod(const PaymentMethod& m)
{
    // Brings the labels, the rate and subject boxes and Command4 in line with the fee before the
    // subject box is filled.
    Check1_Click();
    // A subject the tree does not know shows nothing and stores nothing.
    shell::showCoded(Text1[2], subjectText(m.subject), m.subject.toString());
}

void frm收费方式设置::MSFlexGrid2_Click()
{
    shell::guarded([this] {
        TreeView1->hide();
        // When showRow shows nothing, for example after the last method was deleted, the window
        // leaves Add mode and forgets the shown method.
        if (m_editor.showRow(m_grid.currentRow()))
            return;
        // No method listed: browsing, nothing shown.
        m_editor.cancelAdd();
        m_editor.forget();
    }, kClickBox);
}

void frm收费方式设置::Command1_Click()
{
    shell::guarded([this] {
        // The button toggles. In Browse it starts an add; in Add it cancels, and 确定 and 删除 stay
        // disabled until a row is clicked.
        if (!m_editor.adding()) {
            m_editor.startAdd();
            return;
        }
        m_editor.cancelAdd();
        Command3->setEnabled(false);
        Command2->setEnabled(false);
        TreeView1->hide();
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
    // raise keeps the tree above the boxes it opens over.
    TreeView1->raise();
}

void frm收费方式设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString key = platform::KeyedTree::key(node);
    // The key without its first character is the code that gets stored, and the node's text is
    // what the box shows; for example, a key "K1002" stores "1002".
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
    // Read before the save, which may leave Add mode; it picks the success message.
    const bool adding = m_editor.adding();
    if (!m_editor.save())
        return;
    shell::infoBox(adding ? QStringLiteral("新增成功") : QStringLiteral("修改成功"), shell::promptTitle());
    // The saved method, read again with the list, is the one shown.
    const int row = m_grid.rowOf(m_editor.shownKey());
    if (row >= 0) {
        MSFlexGrid2->setCurrent(row, ColName);
        MSFlexGrid2_Click();
    }
}

void frm收费方式设置::SFFS_Del()
{
    if (m_editor.removeShown())
        shell::infoBox(QStringLiteral("删除成功!"), shell::promptTitle());
}

} // namespace charges
