/*
 * Window for maintaining a department's tax-control keys. Clicking a department in the tree loads
 * its keys into List1, choosing an entry re-reads that key into the boxes, and 新增, 保存 and 删除 write
 * through TaxKeyRecords. m_editor and m_bindings move box contents to and from TaxKeyEdit,
 * validate and save, and call back here to mask the password, show the status, report duplicates
 * and reload. After a save, delete or conflict, the window reloads by replaying the tree click for
 * m_departmentKey, which clears the boxes and picks the first key again.
 */
#include "invoicing/tax_key_window.h"

#include "invoicing/tax_key_rules.h"
#include "platform/keyed_tree.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <algorithm>

namespace invoicing {

using platform::Icon;
using shell::Trim;

namespace {

// Messages and failures ("错误码: " n " 错误描述: " text) carry the
// information icon and 系统提示; the delete question the question icon
// under the program title.
shell::WindowBoxes boxes()
{
    // Messages and failures use the prompt title. The empty delete title gives the delete question
    // no title of its own.
    shell::WindowBoxes b = shell::WindowBoxes::prompts(shell::ErrorBox::codeColon(shell::promptTitle()));
    b.setDeleteTitle(QString());
    return b;
}

QString entryText(const TaxKey& k)
{
    return keyEntryText(k.identifier, k.deletedAt);
}

// The department chosen stays marked when the tree loses the focus.
const QColor kChosenNode(0, 192, 192);

} // namespace

frm开票部门对应税控钥匙设置::frm开票部门对应税控钥匙设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_loader((setupUi(this), TreeView1)),
      m_keys([](const TaxKey& k) { return QVariant(k.identifier); }),
      m_listBox(List1, m_keys, entryText),
      m_bindings(TaxKeyRecords::table()),
      m_editor(boxes(), m_bindings)
{
    // Gathers the six designer boxes into Text1 so the code can index them: 0 and 1 show the
    // department, 2 to 5 the key fields.
    QLineEdit* const design[6] = {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_, Text1_5_};
    std::copy(std::begin(design), std::end(design), std::begin(Text1));

    // The identifier as stored and looked up (half-width, trimmed); the
    // others trimmed, an empty disk id or place stored as Null.
    m_bindings
        .bind(Text1[2], [](const TaxKeyEdit& k) { return QVariant(k.identifier); },
              [](TaxKeyEdit& k, const QVariant& v) { k.identifier = keyIdentifier(v.toString()); })
        .column(TaxKeyRecords::identifierColumn())
        .trim(Trim::Blanks)
        .required(QStringLiteral("税控钥匙标识(开票终端标识)不能为空！"));
    m_bindings.bind(Text1[3], &TaxKeyEdit::password)
        .column(QStringLiteral("税控钥匙密码"))
        .trim(Trim::Blanks)
        .required(QStringLiteral("税控钥匙密码不能为空！"));
    m_bindings.bind(Text1[4], &TaxKeyEdit::diskId).column(QStringLiteral("开票机器硬盘ID")).trim(Trim::Blanks).emptyAsNull();
    m_bindings.bind(Text1[5], &TaxKeyEdit::place).column(QStringLiteral("开票机器地点")).trim(Trim::Blanks).emptyAsNull();
    // Turns a key as read into the form the bindings compare and write.
    m_editor.editOf = [](const TaxKey& k) { return TaxKeyEdit{k.identifier, k.password, k.diskId, k.place}; };

    m_editor.bindList(&m_keys);
    m_editor.setModeButton(Command4, QStringLiteral("新增"), QStringLiteral("取消新增"));
    // 删除 acts on the key loaded, so it waits for one.
    m_editor.modeChanged = [this](Mode mode, bool loaded) { Command3->setEnabled(mode == Mode::Browse && loaded); };
    // Each key shown starts with the password hidden, and its status follows the disk id it was
    // loaded with.
    m_editor.show = [this](const TaxKey& k) {
        maskPassword();
        Text2->setText(keyStatus(k.diskId));
    };
    m_editor.clear = [this] {
        maskPassword();
        Text2->clear();
    };
    // Only reachable after Command1_Click has checked that m_department is set.
    m_editor.insert = [this](const TaxKeyEdit& edit) {
        return TaxKeyRecords::insert(m_department->code, m_department->name, edit, shell::Stamp::now());
    };
    m_editor.update = [](const TaxKeyEdit& edit, const TaxKey& asRead) {
        return TaxKeyRecords::update(edit, asRead, shell::Stamp::now());
    };
    m_editor.duplicate = [this](const QString&) {
        // Takes the identifier from the box in stored form, so the message names what was actually
        // checked.
        m_editor.boxes().refuse(keyTakenMessage(keyIdentifier(Text1[2]->text())), Text1[2]);
    };
    m_editor.readAgainOnConflict = [this] { reloadDepartment(); };
    // A successful write reloads the whole department, so the list and the boxes show the rows as
    // stored.
    m_editor.written = [this](const std::optional<TaxKey>&) {
        m_editor.boxes().say(keySavedMessage(m_department->name));
        reloadDepartment();
    };

    connect(TreeView1, &platform::KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    shell::connectItemClick(List1, [this] { List1_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Check1, this, [this] { Check1_Click(); });
    connect(cmdRevealPassword, &QToolButton::toggled, this, [this](bool shown) {
        Text1[3]->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
}

void frm开票部门对应税控钥匙设置::onLoad()
{
    shell::centreOnScreenSoon(this);
    // Text1[0] and Text1[1] only display the department, and Frame1 stays disabled until a
    // department node is clicked.
    for (QLineEdit* box : Text1)
        box->clear();
    Text1[0]->setReadOnly(true);
    Text1[1]->setReadOnly(true);
    m_keys.setRecords({});
    Text2->clear();
    maskPassword();
    Frame1->setEnabled(false);
    shell::guarded([this] { m_loader.load(); }, m_editor.boxes().error);
}

void frm开票部门对应税控钥匙设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const QString key = platform::KeyedTree::key(node);
    const organisation::DepartmentEntry* department = m_loader.departmentOf(key);
    // A node that maps to no department, such as a grouping node, changes nothing.
    if (!department)
        return;
    m_department = *department;
    m_departmentKey = key;
    Frame1->setEnabled(true);
    // Leaves any add in progress and forgets the loaded key before the list is replaced, so
    // nothing from the previous department can be saved against this one.
    if (m_editor.adding())
        m_editor.cancelAdd();
    m_editor.forget();
    m_keys.setRecords({});
    for (QLineEdit* box : Text1)
        box->clear();
    // After a department click the identifier is locked and the other key boxes are editable. Only
    // 新增 unlocks the identifier.
    lockKeyBoxes(true);
    Text2->clear();
    maskPassword();
    Command1->setText(QStringLiteral("保存"));
    shell::showText(Text1[0], m_department->code);
    shell::showText(Text1[1], m_department->name);

    const bool withDeleted = Check1->isChecked();
    QList<TaxKey> keys;
    // If the read fails, keys stays empty and the list is shown empty.
    shell::guarded([&] { keys = TaxKeyRecords::list(m_department->code, withDeleted); }, m_editor.boxes().error);
    m_keys.setRecords(std::move(keys));
    chooseFirst();

    // Clears every node's background first, so only the current department keeps the mark.
    for (QTreeWidgetItem* n : TreeView1->nodesInOrder())
        n->setBackground(0, QBrush());
    node->setBackground(0, kChosenNode);
}

void frm开票部门对应税控钥匙设置::List1_Click()
{
    if (!m_listBox.selected())
        return;
    loadChosen();
}

void frm开票部门对应税控钥匙设置::loadChosen()
{
    const int index = m_listBox.selectedIndex();
    const TaxKey* chosen = m_keys.at(index);
    if (!chosen)
        return;
    // Copied before the list entry is replaced at the same index further down.
    const TaxKey entry = *chosen;
    m_editor.clear();
    // A choice ends 新增 and leaves the boxes' locks as they are.
    if (m_editor.adding())
        m_editor.cancelAdd();
    // Set from the list entry first, then again from the fresh read, in case another session
    // enabled or deleted the key meanwhile.
    Command1->setText(entry.deleted() ? QStringLiteral("启用") : QStringLiteral("保存"));
    shell::guarded([&] {
        // Reads the key again so the boxes show the stored row, not the one the list was filled
        // with.
        const std::optional<TaxKey> now = TaxKeyRecords::find(entry.departmentCode, entry.identifier);
        if (!now) {
            // Gone meanwhile: nothing is loaded for 保存 or 删除 to write.
            m_editor.forget();
            Text2->setText(keyStatus(QString()));
            return;
        }
        m_keys.replaceAt(index, *now);
        Command1->setText(now->deleted() ? QStringLiteral("启用") : QStringLiteral("保存"));
        m_editor.showRecord(*now);
    }, m_editor.boxes().error);
}

void frm开票部门对应税控钥匙设置::Command4_Click()
{
    if (!m_editor.adding()) {
        // Starting an add unlocks the identifier too. Cancelling goes back to the first key of the
        // department.
        m_editor.startAdd();
        lockKeyBoxes(false);
        Text1[2]->setFocus();
        return;
    }
    m_editor.cancelAdd();
    chooseFirst();
}

void frm开票部门对应税控钥匙设置::Command1_Click()
{
    if (!m_department || !m_editor.validate())
        return;
    // Covers a key that vanished in loadChosen: nothing is saved, and the list is refreshed
    // instead.
    if (!m_editor.adding() && !m_editor.shown()) {
        m_editor.boxes().say(keyMissingMessage(keyIdentifier(Text1[2]->text())));
        reloadDepartment();
        return;
    }
    m_editor.save();
}

void frm开票部门对应税控钥匙设置::Command3_Click()
{
    // Deleting needs a loaded key and is refused while an add is in progress.
    if (!m_department || m_editor.adding() || !m_editor.shown())
        return;
    const TaxKey key = *m_editor.shown();
    if (!m_editor.boxes().askDelete(keyDeleteQuestion(m_department->name, key.identifier)))
        return;
    // marked is false when the write fails or hits a conflict, and then no message or reload
    // follows.
    const bool marked = shell::guarded([&] { TaxKeyRecords::markDeleted(key, shell::Stamp::now()); }, m_editor.boxes().error,
                                       conflicts());
    if (!marked)
        return;
    platform::ui().message(keyDeletedMessage(m_department->name, key.identifier), platform::Buttons::Ok, Icon::None,
                           QString());
    reloadDepartment();
}

void frm开票部门对应税控钥匙设置::Check1_Click()
{
    reloadDepartment();
}

void frm开票部门对应税控钥匙设置::Command2_Click()
{
    shell::closeForm(this);
}

void frm开票部门对应税控钥匙设置::reloadDepartment()
{
    // If the remembered department's node is no longer in the tree, nothing reloads.
    if (QTreeWidgetItem* node = TreeView1->node(m_departmentKey))
        TreeView1_NodeClick(node);
}

void frm开票部门对应税控钥匙设置::chooseFirst()
{
    // With no keys, nothing is loaded and the boxes stay as the department click cleared them.
    if (m_keys.isEmpty())
        return;
    // Choosing the entry already chosen changes no selection: load it here.
    if (m_listBox.selectedIndex() == 0)
        loadChosen();
    else
        m_listBox.select(0);
}

void frm开票部门对应税控钥匙设置::maskPassword()
{
    cmdRevealPassword->setChecked(false);
    Text1[3]->setEchoMode(QLineEdit::Password);
}

void frm开票部门对应税控钥匙设置::lockKeyBoxes(bool identifierToo)
{
    // Boxes 2 to 5 become editable first, then the identifier box is locked again unless
    // identifierToo is false.
    for (int i = 2; i < 6; ++i)
        Text1[i]->setReadOnly(false);
    Text1[2]->setReadOnly(identifierToo);
}

shell::Conflicts frm开票部门对应税控钥匙设置::conflicts()
{
    return m_editor.conflicts();
}

} // namespace invoicing
