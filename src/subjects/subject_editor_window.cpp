#include "subjects/subject_editor_window.h"

#include "db/guarded_write.h"
#include "shell/current_user.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"
#include "subjects/subject_records.h"
#include "subjects/subject_tree_loader.h"

#include <QKeyEvent>

namespace subjects {

namespace {

using platform::Buttons;
using platform::Icon;

const shell::ErrorBox kErrorBox{shell::ErrorStyle::Standard, QStringLiteral("提示"),
                                Icon::Information, {}};
const shell::ErrorBox kKeyErrorBox{shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}};
const shell::ErrorBox kListErrorBox{shell::ErrorStyle::CodeColon, QStringLiteral("系统提示"),
                                    Icon::Information, {}};
const shell::ErrorBox kFrameErrorBox{shell::ErrorStyle::Standard, QStringLiteral("系统提示"),
                                     Icon::Information, {}};
const QString kSystemTitle = QStringLiteral("系统提示");
const QString kSubjects = QStringLiteral("财务科目");

void duplicateCode()
{
    shell::infoBox(QStringLiteral("科目代号重复,请重新输入!"));
}

// A list item carries the category name it stands for.
constexpr int kCategoryRole = Qt::UserRole;

} // namespace

frm会计科目设置::frm会计科目设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());
    Text1 = {Text1_0_, Text1_1_, Text1_2_};
    Text1_3 = Text1_3_;
    Text3 = {Text3_0_, Text3_1_};

    Text1[0]->installEventFilter(this);
    // Typed keys go through KeyNum; pasted text is held to the same characters.
    shell::allowOnly(Text1[0], shell::kDigits + QStringLiteral(".-"));
    shell::holdToColumn(Text1[0], kSubjects, QStringLiteral("科目代号"));
    shell::holdToColumn(Text1[1], kSubjects, QStringLiteral("科目名称"));
    shell::holdToColumn(Text1_3, kSubjects, QStringLiteral("备注"));
    // A new category's name.
    shell::holdToColumn(Text3[0], QStringLiteral("科目类别"), QStringLiteral("类别"));
    shell::showLabelsAsPlainText(this);
    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this] { ShowSubject(); });
    connect(Check1, &QPushButton::toggled, this, [this] { Check1_Click(); });
    connect(comAdd, &QPushButton::clicked, this, [this] { comAdd_Click(); });
    connect(comSave, &QPushButton::clicked, this, [this] { comSave_Click(); });
    connect(comDel, &QPushButton::clicked, this, [this] { comDel_Click(); });
    connect(comClose, &QPushButton::clicked, this, [this] { comClose_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(TreeView2, &platform::KeyedTree::nodeDoubleClicked, this,
            [this] { TreeView2_DblClick(); });
}

void frm会计科目设置::setMode(Mode mode)
{
    m_mode = mode;
    comAdd->setText(mode == Mode::Browse ? QStringLiteral("一级新增") : QStringLiteral("取消"));
    comAdd->setEnabled(mode != Mode::ChildAdd);
}

void frm会计科目设置::setCategoryMode(CategoryMode mode)
{
    m_categoryMode = mode;
    Command3->setText(mode == CategoryMode::Link ? QStringLiteral("新增类别")
                                                 : QStringLiteral("取消新增"));
}

void frm会计科目设置::showTaxSubject(const QString& code, const QString& text)
{
    m_taxCode = code;
    Text3[1]->setText(text);
}

void frm会计科目设置::onLoad()
{
    shell::guarded([this] {
        shell::centreInMainWindowSoon(this);
        StatusBar1->showUserDepartmentAndPost();
        Text3[0]->clear();
        showTaxSubject(QString(), QString());
        TreeView1->clearNodes();
        SubjectTreeLoader::load(TreeView1);
    }, kErrorBox);
    LoadCategoryList();
    shell::guarded([this] { LoadActiveSubjectTree(); }, kErrorBox);
    Frame2->setEnabled(false);
    Text1[2]->setEnabled(false);
    QFont bold = Text1[2]->font();
    bold.setBold(true);
    Text1[2]->setFont(bold);
}

QString frm会计科目设置::selectedCode() const
{
    QTreeWidgetItem* node = shell::chosenNode(TreeView1);
    return node ? platform::KeyedTree::key(node).mid(1) : QString();
}

void frm会计科目设置::setCodeBoxEditable(bool editable)
{
    Text1[0]->setEnabled(editable);
    QFont f = Text1[0]->font();
    f.setBold(!editable);
    Text1[0]->setFont(f);
}

void frm会计科目设置::clearFields()
{
    Text1[0]->clear();
    Text1[1]->clear();
    Text1[2]->clear();
    Text1_3->clear();
}

AccountingSubject frm会计科目设置::subjectFromFields() const
{
    AccountingSubject s;
    s.code = Text1[0]->text();
    s.name = Text1[1]->text();
    s.parent = Text1[2]->text();
    s.budget = Check2->isChecked();
    s.nonBudget = Check3->isChecked();
    s.other = Check6->isChecked();
    s.expenseItem = Option1->isChecked();
    s.remark = Text1_3->toPlainText();
    return s;
}

void frm会计科目设置::setDefaultAttributes()
{
    Check2->setChecked(true);
    Check3->setChecked(false);
    Check6->setChecked(false);
}

// ---------------------------------------------------------------------------
// Subject tree and fields

void frm会计科目设置::ShowSubject()
{
    if (TreeView1->nodeCount() == 0) {
        shell::infoBox(QStringLiteral("无科目选项,请重新新增科目!"));
        return;
    }
    if (!shell::chosenNode(TreeView1))
        return;
    Frame2->setEnabled(true);
    const QString code = selectedCode();
    shell::guarded([&] { showSubjectOf(code); }, kErrorBox);
}

void frm会计科目设置::showSubjectOf(const QString& code)
{
    const std::optional<SubjectDetail> d = SubjectRecords::detail(code);
    m_read.reset();
    if (d)
        m_read = d->subject;
    if (d && m_mode == Mode::ChildAdd) {
        // Child add: the shown subject becomes the parent.
        setDefaultAttributes();
        Text1[2]->setText(d->subject.code);
        Text1[0]->setText(Text1[2]->text());
        Text1[0]->setCursorPosition(Text1[0]->text().size());
        setCodeBoxEditable(true);
        comDel->setEnabled(false);
    } else if (d) {
        const AccountingSubject& s = d->subject;
        Text1[0]->setText(s.code);
        Text1[1]->setText(s.name);
        Text1[2]->setText(s.parent);
        Text1_3->setPlainText(s.remark);
        Check2->setChecked(s.budget);
        Check3->setChecked(s.nonBudget);
        Check6->setChecked(s.other);
        (s.expenseItem ? Option1 : Option2)->setChecked(true);
        Text3[0]->setText(d->joinedCategory);
        m_categoryTag = d->joinedCategory;
        // A tax subject deleted meanwhile still shows its code.
        showTaxSubject(d->taxCode, d->taxCode.isEmpty() ? QString()
                                                        : d->taxCode + QLatin1Char(' ')
                                                              + LookUpSubjectName(d->taxCode));
        setCodeBoxEditable(false);
        setMode(Mode::Browse);
        Check1->setChecked(false);
        comDel->setEnabled(true);
    }
    if (Text1[0]->isEnabled())
        Text1[0]->setFocus();
}

QString frm会计科目设置::LookUpSubjectName(const QString& code)
{
    return SubjectRecords::nameOf(code);
}

void frm会计科目设置::comAdd_Click()
{
    if (m_mode == Mode::Browse) {
        Check1->setChecked(false);
        setDefaultAttributes();
        setMode(Mode::RootAdd);
        clearFields();
        setCodeBoxEditable(true);
        Text1[0]->setFocus();
        comDel->setEnabled(false);
        return;
    }
    Check1->setChecked(false);
    setCodeBoxEditable(true);
    setMode(Mode::Browse);
}

void frm会计科目设置::Check1_Click()
{
    if (Check1->isChecked()) {
        if (TreeView1->nodeCount() == 0) {
            shell::infoBox(QStringLiteral("请在科目列表框中选择要添加的下级科目科目!"));
            return;
        }
        if (!shell::chosenNode(TreeView1)) {
            platform::ui().message(QStringLiteral("请选择上级科目"));
            TreeView1->selectNode(TreeView1->topLevelItem(0));
        }
        // The node shown now is the parent of the next subject.
        setMode(Mode::ChildAdd);
        ShowSubject();
        setCodeBoxEditable(true);
        Text1[1]->clear();
        return;
    }
    setMode(Mode::Browse);
    clearFields();
    setCodeBoxEditable(true);
}

void frm会计科目设置::comSave_Click()
{
    // A code or name of blanks only is stored as nothing.
    if (shell::isBlank(Text1[0]->text())) {
        shell::infoBox(QStringLiteral("科目代号不为空!"));
        return;
    }
    if (shell::isBlank(Text1[1]->text())) {
        shell::infoBox(QStringLiteral("科目名称不能为空!"));
        return;
    }
    // After another user's change: the subject changed, or the parent of a new one.
    const QString shown = m_mode == Mode::Browse ? selectedCode() : Text1[2]->text();
    shell::Conflicts conflicts;
    conflicts.reload = [this, shown] { reloadSubjects(shown); };
    conflicts.duplicate = [](const QString&) { duplicateCode(); };
    conflicts.title = windowTitle();
    shell::guarded([this] {
        if (m_mode == Mode::Browse)
            saveChange();
        else
            saveInsert();
    }, kErrorBox, conflicts);
}

void frm会计科目设置::saveChange()
{
    QTreeWidgetItem* node = shell::chosenNode(TreeView1);
    if (TreeView1->nodeCount() == 0 || !node) {
        shell::infoBox(QStringLiteral("无科目可以修改!"));
        return;
    }
    const QString stored = selectedCode();
    const QString code = Text1[0]->text();
    // A code typed over the shown one must not give two subjects one code.
    if (code != stored && SubjectRecords::exists(code))
        return duplicateCode();
    // A subject never read (gone when clicked) cannot be as read.
    if (!m_read || m_read->code != stored)
        throw db::StaleRecord();
    AccountingSubject s = subjectFromFields();
    s.category = Text3[0]->text();
    // Throws when another user changed or deleted it, or took the new code.
    const bool found = SubjectRecords::update(stored, s, shell::currentUser().UserCode, m_read);
    m_read = s;
    if (found && code != stored) {
        TreeView1->setKey(node, SubjectTreeLoader::nodeKey(code));
        for (int i = 0; i < node->childCount(); ++i)
            platform::KeyedTree::setTag(node->child(i), code);
    }
    if (found)
        placeUnderParent(node, s.parent);
    node->setText(0, SubjectTreeLoader::nodeText(code, s.name));
    LoadActiveSubjectTree();
}

void frm会计科目设置::placeUnderParent(QTreeWidgetItem* node, const QString& parentCode)
{
    // After a cancelled add the parent box is empty, and the save writes the
    // subject as a root: the tree shows it where it is now stored (a parent
    // not in the tree puts it at the root, as the loader does).
    QTreeWidgetItem* parent =
        parentCode.isEmpty() ? nullptr : TreeView1->node(SubjectTreeLoader::nodeKey(parentCode));
    for (QTreeWidgetItem* p = parent; p; p = p->parent())
        if (p == node)
            return; // never under itself
    if (parent == node->parent())
        return;
    QTreeWidgetItem* old = node->parent();
    node = old ? old->takeChild(old->indexOfChild(node))
               : TreeView1->takeTopLevelItem(TreeView1->indexOfTopLevelItem(node));
    if (parent)
        parent->addChild(node);
    else
        TreeView1->addTopLevelItem(node);
    platform::KeyedTree::setTag(node, parentCode);
    TreeView1->selectNode(node);
}

void frm会计科目设置::saveInsert()
{
    const bool child = m_mode == Mode::ChildAdd;
    if (child && TreeView1->nodeCount() == 0) {
        shell::infoBox(QStringLiteral("请选择新增下级科目的上级科目!"));
        return;
    }
    if (SubjectRecords::exists(Text1[0]->text()))
        return duplicateCode();
    // A new subject gets its category afterwards, in the frame. The code is
    // checked again with the write, and the parent still there.
    const AccountingSubject s = subjectFromFields();
    SubjectRecords::insert(s, shell::currentUser().UserCode);
    QTreeWidgetItem* parent = child ? TreeView1->node(SubjectTreeLoader::nodeKey(s.parent)) : nullptr;
    TreeView1->addNode(parent, SubjectTreeLoader::nodeKey(s.code),
                       SubjectTreeLoader::nodeText(s.code, s.name), 1);

    if (platform::ui().message(QStringLiteral("会计科目信息已经保存完毕,是否继续新增!"),
                               Buttons::YesNo, Icon::Question)
        == platform::Answer::Yes) {
        Text1[0]->clear();
        Text1[1]->clear();
        if (!child) {
            Text1[2]->clear();
        } else {
            Text1[0]->setText(Text1[2]->text());
            Text1[0]->setCursorPosition(Text1[0]->text().size());
        }
        Text1_3->clear();
    } else {
        Check1->setChecked(false);
        setDefaultAttributes();
        setMode(Mode::Browse);
        clearFields();
    }
    Text1[0]->setFocus();
    LoadActiveSubjectTree();
}

void frm会计科目设置::comDel_Click()
{
    QTreeWidgetItem* node = shell::chosenNode(TreeView1);
    if (!node)
        return;
    if (node->childCount() > 0) {
        platform::ui().message(
            QStringLiteral("你所选择的科目有下级科目不能删除，请删除了全部下级科目后再删除"),
            Buttons::Ok, Icon::Warning);
        return;
    }
    const QString code = selectedCode();
    if (platform::ui().message(QStringLiteral("是否要删除  科目代号为= ") + code
                                   + QStringLiteral("的信息？"),
                               Buttons::YesNo, Icon::Information)
        != platform::Answer::Yes)
        return;
    shell::Conflicts conflicts;
    conflicts.reload = [this, code] { reloadSubjects(code); };
    conflicts.title = windowTitle();
    shell::guarded([&] {
        if (!m_read || m_read->code != code)
            throw db::StaleRecord();
        // Refused when another user changed it or gave it a child meanwhile.
        SubjectRecords::remove(code, m_read);
        m_read.reset();
        TreeView1->removeNode(SubjectTreeLoader::nodeKey(code));
        if (TreeView1->nodeCount() > 0) {
            TreeView1->selectNode(TreeView1->topLevelItem(0));
            ShowSubject();
        } else {
            setMode(Mode::Browse);
            clearFields();
        }
        shell::infoBox(QStringLiteral("删除成功!"));
        LoadActiveSubjectTree();
    }, kErrorBox, conflicts);
}

void frm会计科目设置::reloadSubjects(const QString& code)
{
    TreeView1->clearNodes();
    SubjectTreeLoader::load(TreeView1);
    LoadActiveSubjectTree();
    m_read.reset();
    if (QTreeWidgetItem* node = code.isEmpty() ? nullptr : TreeView1->node(SubjectTreeLoader::nodeKey(code))) {
        TreeView1->selectNode(node);
        ShowSubject();
        return;
    }
    // Gone: nothing is shown, and nothing is added under it.
    Check1->setChecked(false);
    setMode(Mode::Browse);
    clearFields();
    setCodeBoxEditable(true);
    comDel->setEnabled(false);
}

void frm会计科目设置::comClose_Click()
{
    shell::closeForm(this);
}

int frm会计科目设置::KeyNum(int& keyCode)
{
    const bool accepted = (keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == 46
                          || keyCode == 13 || keyCode == 45;
    if (!accepted) {
        keyCode = 0;
        platform::ui().beep();
    }
    return keyCode;
}

bool frm会计科目设置::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1[0] && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only typed characters are filtered (Backspace and Enter among
        // them); moving keys, Delete and shortcuts pass.
        int code = text.size() == 1 ? text.at(0).unicode() : -1;
        const bool typed = code == 8 || code == 13 || (code >= 32 && code != 127);
        if (typed && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            bool drop = false;
            shell::guarded([&] { drop = KeyNum(code) == 0; }, kKeyErrorBox);
            if (drop)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Category and tax subject frame

void frm会计科目设置::LoadCategoryList()
{
    List1->clear();
    shell::guarded([this] {
        for (const QString& name : CategoryRecords::activeNames()) {
            auto* item = new QListWidgetItem(name, List1);
            item->setData(kCategoryRole, name);
        }
        if (List1->count() > 0)
            List1->setCurrentRow(0);
    }, kListErrorBox);
}

void frm会计科目设置::LoadActiveSubjectTree()
{
    SubjectTreeSettings s;
    s.liveOnly = true;
    s.clearFirst = true;
    s.rootImage = 2;
    s.childImage = 2;
    SubjectTreeLoader::load(TreeView2, s);
}

void frm会计科目设置::toggleDropDown(QWidget* picker, int left, QLineEdit* box)
{
    const QPoint boxTop = box->mapTo(this, QPoint(0, 0));
    picker->move(left, boxTop.y() - picker->height());
    picker->setVisible(!picker->isVisible());
    picker->raise();
}

void frm会计科目设置::Command5_Click()
{
    toggleDropDown(List1, Text3[0]->mapTo(this, QPoint(0, 0)).x(), Text3[0]);
}

void frm会计科目设置::Command6_Click()
{
    toggleDropDown(TreeView2, Frame2->mapTo(this, QPoint(0, 0)).x(), Text3[1]);
}

void frm会计科目设置::List1_DblClick()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    const QString category = item->data(kCategoryRole).toString();
    shell::guarded([&] {
        Text3[0]->setText(category);
        // The tax box follows the chosen category, so that a save does not
        // give it the tax subject of the category shown before.
        const std::optional<ExpenseCategory> c = CategoryRecords::byName(category);
        const QString tax = c ? c->taxCode : QString();
        showTaxSubject(tax, tax.isEmpty() ? QString()
                                          : tax + QLatin1Char(' ') + LookUpSubjectName(tax));
        List1->hide();
    }, kFrameErrorBox);
}

void frm会计科目设置::TreeView2_DblClick()
{
    QTreeWidgetItem* node = TreeView2->selectedNode();
    if (!node)
        return;
    showTaxSubject(platform::KeyedTree::key(node).mid(1), node->text(0));
    TreeView2->hide();
}

void frm会计科目设置::Command3_Click()
{
    if (m_categoryMode == CategoryMode::Link) {
        setCategoryMode(CategoryMode::NewCategory);
        Text3[0]->clear();
        Text3[0]->setReadOnly(false);
        List1->hide();
        TreeView2->hide();
        Text3[0]->setFocus();
        return;
    }
    setCategoryMode(CategoryMode::Link);
    Text3[0]->setText(m_categoryTag);
    Text3[0]->setReadOnly(true);
}

void frm会计科目设置::Command4_Click()
{
    Text3[0]->setReadOnly(true);
    Text3[1]->setReadOnly(true);
    const QString category = Text3[0]->text();
    // A blank code stands for no tax subject, as an empty one does.
    const QString taxCode = m_taxCode.trimmed().isEmpty() ? QString() : m_taxCode;
    const QString subjectCode = Text1[0]->text();
    if (category.trimmed().isEmpty()) {
        shell::infoBox(QStringLiteral("对应费用类别不能为空,请设置对应费用类别!"), kSystemTitle);
        Text3[0]->setFocus();
        return;
    }
    shell::guarded([&] {
        bool created = false;
        if (m_categoryMode == CategoryMode::Link) {
            if (!CategoryRecords::setTaxSubject(category, taxCode)) {
                shell::infoBox(QStringLiteral("对应费用类别【%1】不存在,请核对!").arg(category), kSystemTitle);
                return;
            }
        } else {
            setCategoryMode(CategoryMode::Link);
            if (CategoryRecords::nameTaken(category)) {
                shell::infoBox(QStringLiteral("新增的费用类别名称已存在,请核对!"), kSystemTitle);
                Text3[0]->setFocus();
                return;
            }
            CategoryRecords::insert(category, taxCode);
            created = true;
        }
        if (category != m_categoryTag) {
            if (SubjectRecords::setCategory(subjectCode, category)) {
                // The subject has this category now: a later save compares
                // against it, so that going back to the former one is stored.
                m_categoryTag = category;
                if (m_read && m_read->code == subjectCode)
                    m_read->category = category;
            } else
                shell::infoBox(QStringLiteral("科目代号【%1】不存在,请先保存科目!").arg(subjectCode), kSystemTitle);
        }
        if (created)
            LoadCategoryList();
    }, kFrameErrorBox);
}

void frm会计科目设置::Command7_Click()
{
    if (m_categoryMode != CategoryMode::Link || Text1[0]->text().isEmpty())
        return;
    if (platform::ui().message(QStringLiteral("你确定要删除科目【") + Text1[1]->text()
                                   + QStringLiteral("】的对应费用类别吗?"),
                               Buttons::YesNo, Icon::Warning, kSystemTitle)
        != platform::Answer::Yes)
        return;
    shell::guarded([this] {
        if (!SubjectRecords::setCategory(Text1[0]->text(), QString())) {
            shell::infoBox(QStringLiteral("科目代号【%1】不存在,请先保存科目!").arg(Text1[0]->text()),
                 kSystemTitle);
            return;
        }
        Text3[0]->clear();
        m_categoryTag.clear();
        if (m_read && m_read->code == Text1[0]->text())
            m_read->category.clear();
        showTaxSubject(QString(), QString());
    }, kFrameErrorBox);
}

} // namespace subjects
