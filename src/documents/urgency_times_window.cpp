/*
 * Edits the two rows of 紧急程度时间段设置 through UrgencyRecords. onLoad fills each line's hours and post
 * boxes and keeps the rows as read in m_read. A post button opens the department tree for one
 * line, and a double-click on a post writes its code into m_postCode for that line. 确定 checks both
 * hours boxes, then saves both lines in one call together with the rows as read, and a conflict in
 * that save reads the rows again.
 */
#include "documents/urgency_times_window.h"

#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/whole_number_filter.h"
#include "shell/window_kit.h"

#include <QStyle>
#include <QTreeWidgetItem>

namespace documents {

using organisation::DepartmentTreeLoader;

namespace {

constexpr int kDepartmentImage = 1;
constexpr int kPostImage = DepartmentTreeLoader::kPostImage;

const QString kUrgent = QStringLiteral("紧急");
const QString kOrdinary = QStringLiteral("一般");
const QString kHoursWanted = QStringLiteral("时间长度不能为空，请输入整数！");


// Departments are ordered by serial number and drawn at both levels with kDepartmentImage, which
// TreeView2_NodeClick checks to tell a department from a post.
organisation::DepartmentTreeSettings treeSettings()
{
    organisation::DepartmentTreeSettings s;
    s.order = organisation::DepartmentOrder::SerialNumber;
    s.topImage = kDepartmentImage;
    s.childImage = kDepartmentImage;
    s.postSource = organisation::PostSource::Plain;
    s.postText = organisation::PostText::CodeName;
    return s;
}

QString postText(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

} // namespace

frm紧急程度时间段设置::frm紧急程度时间段设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    Label1 = {Label1_0_, Label1_1_};
    Label3 = {Label3_0_, Label3_1_, Label3_2_};
    for (QToolButton* b : {Command3, Command4})
        b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QToolButton* b : {Command5, Command6})
        b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The standard images with the post's image replaced by a file icon; Image1 and Image2 show
    // the same two images the tree nodes use.
    QList<QIcon> images = platform::KeyedTree::standardImages();
    images[kPostImage] = style()->standardIcon(QStyle::SP_FileIcon);
    TreeView2->setImages(images);
    Image1->setPixmap(images.value(kDepartmentImage).pixmap(16, 16));
    Image2->setPixmap(images.value(kPostImage).pixmap(16, 16));
    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView2, treeSettings());

    // Whole hours, never below zero: no "-" and no "." by keys or paste.
    shell::installWholeNumberKeyFilter(Text1);
    shell::installWholeNumberKeyFilter(Text2);

    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    connect(TreeView2, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView2_NodeClick(node); });
    connect(TreeView2, &platform::KeyedTree::nodeDoubleClicked, this, [this] { TreeView2_DblClick(); });
}

frm紧急程度时间段设置::~frm紧急程度时间段设置() = default;

void frm紧急程度时间段设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    // Each step is guarded on its own, so a failure reading the times still lets the tree load,
    // and the reverse.
    shell::guarded([this] { readTimes(); }, shell::ErrorBox::descriptionOnly());
    shell::guarded([this] { InitDepartmentTree(); }, shell::ErrorBox::descriptionOnly());
}

void frm紧急程度时间段设置::readTimes()
{
    const QList<UrgencyTime> rows = UrgencyRecords::times();
    // Cleared first: a kind whose row is gone now has none, so the next save inserts it rather
    // than updating a row that no longer exists.
    m_read = {};
    for (const UrgencyTime& t : rows) {
        // Any row but the urgent one fills the ordinary line; the last read wins.
        const Line line = t.name == kUrgent ? Urgent : Ordinary;
        hoursBox(line)->setText(t.hours.toString());
        // A Null post code becomes an empty code, which a save writes back as Null.
        m_postCode[line] = t.postCode.isNull() ? QString() : t.postCode.toString();
        postBox(line)->setText(t.postCode.isNull() ? QString() : postText(m_postCode[line], t.postName));
        // Only the two exact names are kept as read. A row under another name fills the ordinary
        // boxes but is never updated, and the ordinary row is inserted or updated by its own name.
        if (t.name == kUrgent)
            m_read[Urgent] = t;
        else if (t.name == kOrdinary)
            m_read[Ordinary] = t;
    }
}

void frm紧急程度时间段设置::InitDepartmentTree()
{
    m_loader->InitDepartmentTree();
}

void frm紧急程度时间段设置::添加岗位信息(const QString& key)
{
    m_loader->添加岗位信息(key);
}

void frm紧急程度时间段设置::showTree(Line line)
{
    // The tree's double-click fills whichever line opened it last.
    m_treeLine = line;
    TreeView2->show();
    TreeView2->raise();
}

void frm紧急程度时间段设置::Command3_Click()
{
    showTree(Urgent);
}

void frm紧急程度时间段设置::Command4_Click()
{
    showTree(Ordinary);
}

void frm紧急程度时间段设置::Command5_Click()
{
    Text3->clear();
    // The code is cleared as well as the text, because the save writes m_postCode, not the box.
    m_postCode[Urgent].clear();
}

void frm紧急程度时间段设置::Command6_Click()
{
    Text4->clear();
    m_postCode[Ordinary].clear();
}

void frm紧急程度时间段设置::TreeView2_NodeClick(QTreeWidgetItem* node)
{
    // Only a department node loads posts; a click on a post does nothing here.
    if (!node || platform::KeyedTree::image(node) != kDepartmentImage)
        return;
    shell::guarded([&] { m_loader->loadPostsOnFirstClick(node); }, shell::ErrorBox::descriptionOnly());
}

void frm紧急程度时间段设置::TreeView2_DblClick()
{
    QTreeWidgetItem* node = TreeView2->selectedNode();
    // A double-click anywhere but on a post node leaves the tree open and the line unchanged.
    if (!node || platform::KeyedTree::image(node) != kPostImage)
        return;
    // The code comes from the node's key: a code may hold a blank.
    const QString code = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    m_postCode[m_treeLine] = code;
    postBox(m_treeLine)->setText(node->text(0));
    TreeView2->hide();
}

void frm紧急程度时间段设置::Command1_Click()
{
    std::array<qint64, 2> hours{};
    // The urgent line is checked first. The first refusal shows its message, focuses that box and
    // returns with nothing saved.
    for (Line line : {Urgent, Ordinary}) {
        const QString text = hoursBox(line)->text().trimmed();
        QString refusal;
        shell::ColumnNumber value;
        if (shell::isBlank(text)) {
            refusal = kHoursWanted;
        } else {
            // A duration: whole hours, never below zero, held to its column.
            // The box may show a stored value the keys could not type.
            value = shell::readNumber(text, UrgencyRecords::timeTable(), QStringLiteral("时间长度"),
                                      shell::kNotNegative);
            const QString field = hoursLabel(line)->text();
            // When readNumber finds no number yet isNumberText accepts the text, the label's text
            // plus 必须是整数 is shown; every other fault takes numberFaultMessage's wording for that
            // label.
            if (value.fault == shell::NumberFault::NotANumber && shell::isNumberText(text))
                refusal = field + QStringLiteral("必须是整数！");
            else if (!value.ok())
                refusal = shell::numberFaultMessage(value.fault, field);
        }
        if (!refusal.isEmpty()) {
            shell::infoBox(refusal);
            hoursBox(line)->setFocus();
            return;
        }
        hours[line] = qint64(value.value);
    }
    shell::Conflicts conflicts;
    // Handed to shell::guarded as the way to show the rows anew when the save meets a conflict.
    conflicts.readAgain = [this] { readTimes(); };
    shell::guarded([&] {
        // Listed urgent first so writes[line] matches Line. Each line passes its row as read, or
        // nullptr so that saveTimes inserts it.
        const QList<UrgencyTimeWrite> writes{
            {kUrgent, hours[Urgent], m_postCode[Urgent], m_read[Urgent] ? &*m_read[Urgent] : nullptr},
            {kOrdinary, hours[Ordinary], m_postCode[Ordinary],
             m_read[Ordinary] ? &*m_read[Ordinary] : nullptr}};
        UrgencyRecords::saveTimes(writes);
        // What is stored now is what the next save checks against.
        for (Line line : {Urgent, Ordinary}) {
            // Reached only after saveTimes returns, so a thrown save leaves m_read as it was read.
            // An empty code is held as Null, as the save stored it.
            const QVariant post = m_postCode[line].isEmpty() ? QVariant() : QVariant(m_postCode[line]);
            m_read[line] = UrgencyTime{writes[line].name, hours[line], post, QString()};
        }
    }, shell::ErrorBox::descriptionOnly(), conflicts);
}

void frm紧急程度时间段设置::Command2_Click()
{
    shell::closeForm(this);
}

} // namespace documents
