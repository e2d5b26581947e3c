#include "subjects/subject_editor_window.h"

#include "db/guarded_write.h"
#include "shell/input_boxes.h"
#include "shell/drop_down_list.h"
#include "shell/window_kit.h"
#include "subjects/subject_records.h"
#include "subjects/subject_tree_loader.h"

#include <QKeyEvent>

namespace subjects {

namespace {

using platform::Buttons;
using platform::Icon;

const shell::ErrorBox kKeyErrorBox{shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}};
const shell::ErrorBox kListErrorBox = shell::ErrorBox::codeColon(shell::promptTitle());
const shell::ErrorBox kFrameErrorBox{shell::ErrorStyle::Standard, shell::promptTitle(), Icon::Information, {}};
// The category frame's messages: information icon, title "系统提示".
const shell::WindowBoxes kFrameBoxes = shell::WindowBoxes::prompts(kFrameErrorBox);
const QString kSubjects = QStringLiteral("财务科目");

// The subject fields' messages: information icon, the program title; the
// delete question the same. Errors: "错误号：" n, line break, "错误描述："
// text, title "提示"; another user's change is told under the window's caption.
shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::with(
        Icon::Information, Icon::Information,
        {shell::ErrorStyle::Standard, QStringLiteral("提示"), Icon::Information, {}});
    b.setConflictTitle(QStringLiteral("会计科目设置"));
    return b;
}

// A list item carries the category name it stands for.
constexpr int kCategoryRole = Qt::UserRole;

} // namespace

frm会计科目设置::frm会计科目设置(QWidget* parent)
    : shell::SettingsForm(parent), m_boxes(kSubjects), m_editor(boxes(), m_boxes)
{
    setupUi(this);
    setObjectName(windowName());
    Text1 = {Text1_0_, Text1_1_, Text1_2_};
    Text1_3 = Text1_3_;
    Text3 = {Text3_0_, Text3_1_};

    Text1[0]->installEventFilter(this);
    // Typed keys go through KeyNum; pasted text is held to the same characters.
    shell::allowOnly(Text1[0], shell::kDigits.toString() + QStringLiteral(".-"));
    bindBoxes();
    shell::showLabelsAsPlainText(this);

    m_editor.setModeButton(comAdd, QStringLiteral("一级新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](Mode mode, bool) {
        // A child is added under the parent chosen: 取消 is 新增下级科目's.
        comAdd->setEnabled(!(mode == Mode::Add && m_underParent));
    };
    // The pair of options is no box the bindings take.
    m_editor.show = [this](const AccountingSubject& s) {
        (s.expenseItem ? Option1 : Option2)->setChecked(true);
    };
    m_editor.setChecks({
        {[this] { return m_editor.adding() || (TreeView1->nodeCount() > 0 && m_editor.hasShown()); },
         QStringLiteral("无科目可以修改!"), nullptr},
        {[this] { return !(addingUnderParent() && TreeView1->nodeCount() == 0); },
         QStringLiteral("请选择新增下级科目的上级科目!"), nullptr},
    });
    m_editor.readOwn = [this](AccountingSubject& s) {
        s.expenseItem = Option1->isChecked();
        return true;
    };
    m_editor.insert = [this](const AccountingSubject& s) { return saveInsert(s); };
    m_editor.update = [this](const AccountingSubject& s, const AccountingSubject& asRead) {
        return saveChange(s, asRead);
    };
    m_editor.remove = [](const AccountingSubject& asRead) { SubjectRecords::remove(asRead.code, asRead); };
    m_editor.deleteQuestion = [](const AccountingSubject& s) {
        return QStringLiteral("是否要删除  科目代号为= ") + s.code + QStringLiteral("的信息？");
    };
    m_editor.duplicate = [this](const QString&) { m_editor.boxes().say(QStringLiteral("科目代号重复,请重新输入!")); };
    m_editor.readAgainOnConflict = [this] { reloadSubjects(shownOrParentCode()); };

    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this] { ShowSubject(); });
    connect(Check1, &QPushButton::toggled, this, [this] { Check1_Click(); });
    shell::onClick(comAdd, this, [this] { comAdd_Click(); });
    shell::onClick(comSave, this, [this] { comSave_Click(); });
    shell::onClick(comDel, this, [this] { comDel_Click(); });
    shell::onClick(comClose, this, [this] { comClose_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::connectItemDoubleClick(List1, [this] { List1_DblClick(); });
    connect(TreeView2, &platform::KeyedTree::nodeDoubleClicked, this,
            [this] { TreeView2_DblClick(); });
}

void frm会计科目设置::setCategoryMode(shell::EditMode mode)
{
    m_categoryMode = mode;
    Command3->setText(mode == shell::EditMode::Browse ? QStringLiteral("新增类别")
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
    }, m_editor.boxes().error);
    LoadCategoryList();
    shell::guarded([this] { LoadActiveSubjectTree(); }, m_editor.boxes().error);
    Frame2->setEnabled(false);
    Text1[2]->setEnabled(false);
    QFont bold = Text1[2]->font();
    bold.setBold(true);
    Text1[2]->setFont(bold);
    // The keyboard starts in the tree, where a subject is picked; Tab goes
    // on from there.
    TreeView1->setFocus();
}

QString frm会计科目设置::selectedCode() const
{
    QTreeWidgetItem* node = shell::chosenNode(TreeView1);
    return node ? SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node)) : QString();
}

QString frm会计科目设置::shownOrParentCode() const
{
    if (m_editor.shown())
        return m_editor.shown()->code;
    return addingUnderParent() ? Text1[2]->text() : QString();
}

void frm会计科目设置::setCodeBoxEditable(bool editable)
{
    Text1[0]->setEnabled(editable);
    QFont f = Text1[0]->font();
    f.setBold(!editable);
    Text1[0]->setFont(f);
}

void frm会计科目设置::bindBoxes()
{
    // A code or name of blanks only is stored as nothing; the checks leave
    // the focus where it is.
    m_boxes.bind(Text1[0], &AccountingSubject::code)
        .column(QStringLiteral("科目代号"))
        .required(QStringLiteral("科目代号不为空!"))
        .keepsFocusOnRefusal();
    m_boxes.bind(Text1[1], &AccountingSubject::name)
        .column(QStringLiteral("科目名称"))
        .required(QStringLiteral("科目名称不能为空!"))
        .keepsFocusOnRefusal();
    m_boxes.bind(Text1[2], &AccountingSubject::parent);
    m_boxes.bind(Text1_3, &AccountingSubject::remark).column(QStringLiteral("备注")).named(QStringLiteral("备注信息"));
    // A new subject's attributes are the window's to set (setDefaultAttributes).
    m_boxes.bind(Check2, &AccountingSubject::budget).keptOnClear();
    m_boxes.bind(Check3, &AccountingSubject::nonBudget).keptOnClear();
    m_boxes.bind(Check6, &AccountingSubject::other).keptOnClear();
    // The category frame's box: the subject's category, or a new category's
    // name while one is typed (the same size). It outlasts 新增, and a new
    // subject gets its category afterwards, in the frame.
    m_boxes
        .bind(
            Text3[0], [](const AccountingSubject& s) { return QVariant(s.category); },
            [this](AccountingSubject& s, const QVariant& category) {
                if (!m_editor.adding())
                    s.category = category.toString();
            })
        .column(QStringLiteral("费用类别"))
        .named(QStringLiteral("对应费用类别"))
        .keptOnClear();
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
        m_editor.boxes().say(QStringLiteral("无科目选项,请重新新增科目!"));
        return;
    }
    if (!shell::chosenNode(TreeView1))
        return;
    Frame2->setEnabled(true);
    const QString code = selectedCode();
    shell::guarded([&] { showSubjectOf(code); }, m_editor.boxes().error, m_editor.conflicts());
}

void frm会计科目设置::showSubjectOf(const QString& code)
{
    const std::optional<SubjectDetail> d = SubjectRecords::detail(code);
    // A node whose subject another user deleted: the chart is read again.
    if (!d)
        throw db::StaleRecord();
    if (addingUnderParent()) {
        // Child add: the subject clicked becomes the parent.
        setDefaultAttributes();
        Text1[2]->setText(d->subject.code);
        Text1[0]->setText(Text1[2]->text());
        Text1[0]->setCursorPosition(Text1[0]->text().size());
        setCodeBoxEditable(true);
        comDel->setEnabled(false);
    } else {
        m_underParent = false;
        m_editor.showRecord(d->subject);
        m_categoryTag = d->joinedCategory;
        m_taxCategory = d->joinedCategory;
        m_taxAsRead = d->taxCode;
        // A tax subject deleted meanwhile still shows its code.
        showTaxSubject(d->taxCode, d->taxCode.isEmpty() ? QString()
                                                        : d->taxCode + QLatin1Char(' ')
                                                              + LookUpSubjectName(d->taxCode));
        setCodeBoxEditable(false);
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
    if (!m_editor.adding()) {
        Check1->setChecked(false);
        setDefaultAttributes();
        m_underParent = false;
        m_editor.startAdd();
        setCodeBoxEditable(true);
        Text1[0]->setFocus();
        comDel->setEnabled(false);
        return;
    }
    // 取消: the boxes keep what was typed; a save changes the subject shown
    // before 一级新增 (删除科目 stays as it was).
    Check1->setChecked(false);
    setCodeBoxEditable(true);
    m_editor.cancelAdd();
    if (const std::optional<AccountingSubject> before = m_editor.shownBeforeAdd())
        m_editor.setShown(*before);
}

void frm会计科目设置::Check1_Click()
{
    if (Check1->isChecked()) {
        if (TreeView1->nodeCount() == 0) {
            m_editor.boxes().say(QStringLiteral("请在科目列表框中选择要添加的下级科目科目!"));
            return;
        }
        if (!shell::chosenNode(TreeView1)) {
            platform::ui().message(QStringLiteral("请选择上级科目"));
            TreeView1->selectNode(TreeView1->topLevelItem(0));
        }
        // The node shown now is the parent of the next subject; there is
        // nothing to go back to.
        m_underParent = true;
        m_editor.forget();
        m_editor.startAdd(false);
        ShowSubject();
        setCodeBoxEditable(true);
        Text1[1]->clear();
        return;
    }
    // The boxes are emptied: no subject is shown, none is changed by a save.
    m_underParent = false;
    if (m_editor.adding())
        m_editor.cancelAdd();
    m_editor.forget();
    m_boxes.clear();
    setCodeBoxEditable(true);
}

void frm会计科目设置::comSave_Click()
{
    const bool inserting = m_editor.adding();
    if (m_editor.save() && inserting)
        afterInsert();
}

AccountingSubject frm会计科目设置::saveChange(const AccountingSubject& s, const AccountingSubject& asRead)
{
    // Throws when another user changed or deleted it, or took a new code;
    // given what was read, the subject is there otherwise.
    const QString before = asRead.code;
    const AccountingSubject stored = *SubjectRecords::update(before, s, shell::Stamp::now(), asRead);
    QTreeWidgetItem* node = TreeView1->node(SubjectTreeLoader::nodeKey(before));
    if (node) {
        if (stored.code != before) {
            TreeView1->setKey(node, SubjectTreeLoader::nodeKey(stored.code));
            for (int i = 0; i < node->childCount(); ++i)
                platform::KeyedTree::setTag(node->child(i), stored.code);
        }
        placeUnderParent(node, stored.parent);
        SubjectTreeLoader::showSubject(node, stored.code, stored.name);
        TreeView1->selectNode(node);
    }
    LoadActiveSubjectTree();
    return stored;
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
}

AccountingSubject frm会计科目设置::saveInsert(const AccountingSubject& s)
{
    // The code is checked free with the write, and the parent still there.
    const AccountingSubject stored = SubjectRecords::insert(s, shell::Stamp::now());
    QTreeWidgetItem* parent =
        m_underParent ? TreeView1->node(SubjectTreeLoader::nodeKey(stored.parent)) : nullptr;
    SubjectTreeLoader::showSubject(
        TreeView1->addNode(parent, SubjectTreeLoader::nodeKey(stored.code), stored.code, 1), stored.code,
        stored.name);
    return stored;
}

void frm会计科目设置::afterInsert()
{
    if (platform::ui().message(QStringLiteral("会计科目信息已经保存完毕,是否继续新增!"),
                               Buttons::YesNo, Icon::Question)
        == platform::Answer::Yes) {
        // The next subject of the same kind; 取消 goes back to none.
        const QString parent = Text1[2]->text();
        m_editor.forget();
        m_editor.startAdd(false);
        m_boxes.clear();
        if (m_underParent) {
            Text1[2]->setText(parent);
            Text1[0]->setText(parent);
            Text1[0]->setCursorPosition(Text1[0]->text().size());
        }
    } else {
        // Back to browse, the boxes emptied: nothing is shown.
        Check1->setChecked(false);
        setDefaultAttributes();
        m_underParent = false;
        m_editor.forget();
        m_boxes.clear();
    }
    Text1[0]->setFocus();
    shell::guarded([this] { LoadActiveSubjectTree(); }, m_editor.boxes().error);
}

void frm会计科目设置::comDel_Click()
{
    const std::optional<AccountingSubject>& shown = m_editor.shown();
    if (m_editor.adding())
        return;
    // Nothing chosen yet (as the window opens): said in the window's error box.
    if (!shown) {
        shell::showError(m_editor.boxes().error, 91, QStringLiteral("请选择要删除的科目"));
        return;
    }
    const QString code = shown->code;
    QTreeWidgetItem* node = TreeView1->node(SubjectTreeLoader::nodeKey(code));
    if (node && node->childCount() > 0) {
        platform::ui().message(
            QStringLiteral("你所选择的科目有下级科目不能删除，请删除了全部下级科目后再删除"),
            Buttons::Ok, Icon::Warning);
        return;
    }
    // Refused when another user changed it or gave it a child meanwhile.
    if (m_editor.removeShown())
        shell::guarded([&] { afterDelete(code); }, m_editor.boxes().error);
}

void frm会计科目设置::afterDelete(const QString& code)
{
    TreeView1->removeNode(SubjectTreeLoader::nodeKey(code));
    if (TreeView1->nodeCount() > 0) {
        TreeView1->selectNode(TreeView1->topLevelItem(0));
        ShowSubject();
    } else {
        m_boxes.clear();
    }
    m_editor.boxes().say(QStringLiteral("删除成功!"));
    LoadActiveSubjectTree();
}

void frm会计科目设置::reloadSubjects(const QString& code)
{
    TreeView1->clearNodes();
    SubjectTreeLoader::load(TreeView1);
    LoadActiveSubjectTree();
    if (QTreeWidgetItem* node = code.isEmpty() ? nullptr : TreeView1->node(SubjectTreeLoader::nodeKey(code))) {
        TreeView1->selectNode(node);
        ShowSubject();
        return;
    }
    // Gone: nothing is shown, and nothing is added under it.
    Check1->setChecked(false);
    m_underParent = false;
    if (m_editor.adding())
        m_editor.cancelAdd();
    m_editor.forget();
    m_boxes.clear();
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
        m_taxCategory = category;
        m_taxAsRead = tax;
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
    const QString code = SubjectTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    showTaxSubject(code, SubjectTreeLoader::nodeText(code, SubjectTreeLoader::nameOf(node)));
    TreeView2->hide();
}

void frm会计科目设置::Command3_Click()
{
    if (m_categoryMode == shell::EditMode::Browse) {
        setCategoryMode(shell::EditMode::Add);
        Text3[0]->clear();
        Text3[0]->setReadOnly(false);
        List1->hide();
        TreeView2->hide();
        Text3[0]->setFocus();
        return;
    }
    setCategoryMode(shell::EditMode::Browse);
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
    if (category.trimmed().isEmpty()) {
        kFrameBoxes.refuse(QStringLiteral("对应费用类别不能为空,请设置对应费用类别!"), Text3[0]);
        return;
    }
    shell::guarded([&] {
        bool created = false;
        if (m_categoryMode == shell::EditMode::Browse) {
            const std::optional<QString> taxAsRead =
                category == m_taxCategory ? std::optional<QString>(m_taxAsRead) : std::nullopt;
            if (!CategoryRecords::setTaxSubject(category, taxCode, taxAsRead)) {
                kFrameBoxes.say(QStringLiteral("对应费用类别【%1】不存在,请核对!").arg(category));
                return;
            }
        } else {
            setCategoryMode(shell::EditMode::Browse);
            if (CategoryRecords::nameTaken(category)) {
                kFrameBoxes.refuse(QStringLiteral("新增的费用类别名称已存在,请核对!"), Text3[0]);
                return;
            }
            CategoryRecords::insert(category, taxCode);
            created = true;
        }
        m_taxCategory = category;
        m_taxAsRead = taxCode;
        if (category != m_categoryTag) {
            // The subject shown takes the category; a new one being typed is
            // not stored yet.
            const std::optional<AccountingSubject> shown = m_editor.shown();
            if (shown && SubjectRecords::setCategory(*shown, category)) {
                // The subject has this category now: a later save compares
                // against it, so that going back to the former one is stored.
                m_categoryTag = category;
                AccountingSubject s = *shown;
                s.category = category;
                m_editor.setShown(s);
            } else {
                notStored();
            }
        }
        if (created)
            LoadCategoryList();
    }, kFrameErrorBox, frameConflicts());
}

shell::Conflicts frm会计科目设置::frameConflicts()
{
    return shell::Conflicts{[this] { reloadSubjects(shownOrParentCode()); }, {}, {}};
}

void frm会计科目设置::notStored() const
{
    const QString code = m_editor.shown() ? m_editor.shown()->code : Text1[0]->text();
    kFrameBoxes.say(QStringLiteral("科目代号【%1】不存在,请先保存科目!").arg(code));
}

void frm会计科目设置::Command7_Click()
{
    if (m_categoryMode != shell::EditMode::Browse || Text1[0]->text().isEmpty())
        return;
    const std::optional<AccountingSubject> shown = m_editor.shown();
    if (platform::ui().message(QStringLiteral("你确定要删除科目【")
                                   + (shown ? shown->name : Text1[1]->text())
                                   + QStringLiteral("】的对应费用类别吗?"),
                               Buttons::YesNo, Icon::Warning, shell::promptTitle())
        != platform::Answer::Yes)
        return;
    shell::guarded([&] {
        if (!shown || !SubjectRecords::setCategory(*shown, QString())) {
            notStored();
            return;
        }
        Text3[0]->clear();
        m_categoryTag.clear();
        AccountingSubject s = *shown;
        s.category.clear();
        m_editor.setShown(s);
        showTaxSubject(QString(), QString());
        m_taxCategory.clear();
        m_taxAsRead.clear();
    }, kFrameErrorBox, frameConflicts());
}

} // namespace subjects
