/*
 * Implements the options dialog for one document kind. An editor controller over the single box
 * Text2 adds, changes and deletes options through UrgencyRecords, and a record list mirrors those
 * options into List1. setKind has to run first, because it stores the kind number that every
 * insert uses and then lists the options. Listing selects the first entry, or starts a new entry
 * when the kind has none. After a save, the written option replaces its entry or is appended to
 * the list. After a delete, the entry beside the removed one is selected.
 */
#include "documents/document_options_window.h"

#include "shell/window_kit.h"

#include <QListView>

namespace documents {

namespace {

const QString kTitle = QStringLiteral("提示");

// Messages carry the program title and no icon; a failure shows "错误号" n,
// a line break and the description, titled "提示", as does another user's change.
shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::with(
        platform::Icon::None, platform::Icon::Question,
        shell::ErrorBox{shell::ErrorStyle::NumberLine, kTitle, platform::Icon::Information, {}});
    b.setConflictTitle(kTitle);
    return b;
}

} // namespace

// setupUi runs inside m_listBox's initializer, by way of the comma operator, so List1 exists
// before the list box binds to it. m_options keys each option by its id, and indexOfId and replace
// rely on that key.
frmXZ文件辅助选项设置::frmXZ文件辅助选项设置(QWidget* parent)
    : QDialog(parent),
      m_options([](const DocumentOption& o) { return QVariant(o.id); }),
      m_listBox((setupUi(this), List1), m_options, [](const DocumentOption& o) { return o.text; }),
      m_boxes(UrgencyRecords::optionTable()),
      m_editor(boxes(), m_boxes)
{
    Text1 = {Text1_0_, Text1_1_};
    Label1 = {Label1_0_, Label1_1_};

    // Stored as typed; blanks count as filled.
    m_boxes.bind(Text2, &DocumentOption::text)
        .column(QStringLiteral("选项"))
        .required(QStringLiteral("请输入选项内容"), shell::BoxBase::Blanks::Text);
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.modeChanged = [this](shell::EditMode mode, bool shown) {
        // 删除 is enabled only while browsing a shown option, never while a new option is being
        // typed.
        Command3->setEnabled(mode == shell::EditMode::Browse && shown);
    };
    // New options go under m_kind, so an insert before setKind would use an empty kind number.
    m_editor.insert = [this](const DocumentOption& e) { return UrgencyRecords::addOption(m_kind, e.text); };
    m_editor.update = [](const DocumentOption& e, const DocumentOption& asRead) {
        return UrgencyRecords::changeOption(asRead, e.text);
    };
    m_editor.remove = &UrgencyRecords::deleteOption;
    m_editor.deleteQuestion = [](const DocumentOption& o) {
        return QStringLiteral("是否要删除") + o.text + QStringLiteral("?");
    };
    // The duplicate message quotes the box as it stands now, not the stored text.
    m_editor.duplicate = [this](const QString&) { m_editor.boxes().say(Text2->text() + QStringLiteral(" 已经存在")); };
    m_editor.readAgainOnConflict = [this] { listOptions(); };
    m_editor.written = [this](const std::optional<DocumentOption>& now) {
        if (now)
            list(*now);
    };
    // The entry that took the deleted one's place is shown; the last one gone, a new option is typed.
    m_editor.removed = [this](const DocumentOption& removed) {
        // Deleting index 2 of 3 entries leaves 2, so qMin(2, 1) selects the new last entry.
        // Deleting index 1 of 3 selects the new index 1, which is the entry that followed.
        const int index = m_options.indexOfId(removed.id);
        m_options.removeAt(index);
        if (m_options.isEmpty()) {
            m_boxes.clear();
            m_editor.startAdd(false);
        } else {
            selectEntry(qMin(qMax(index, 0), m_options.count() - 1));
        }
    };

    shell::connectItemClick(List1, [this] { List1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
}

void frmXZ文件辅助选项设置::setKind(const QString& kindNumber, const QString& kindName)
{
    m_kind = kindNumber;
    Text1[0]->setText(kindNumber);
    Text1[1]->setText(kindName);
    listOptions();
}

void frmXZ文件辅助选项设置::listOptions()
{
    // Emptied first: a second opening lists the options once.
    m_options.clear();
    m_boxes.clear();
    // The editor drops the record it held, so nothing from the previous listing can be saved over.
    m_editor.forget();
    // A read failure shows in the editor's error box and leaves the list empty, which then starts
    // a new entry.
    shell::guarded([this] { m_options.setRecords(UrgencyRecords::options(m_kind)); }, m_editor.boxes().error);
    if (m_options.isEmpty())
        m_editor.startAdd(false);
    else
        selectEntry(0);
}

qint64 frmXZ文件辅助选项设置::optionId(int row) const
{
    const DocumentOption* option = m_options.at(row);
    return option ? option->id : 0;
}

void frmXZ文件辅助选项设置::selectEntry(int index)
{
    m_listBox.select(index);
    List1_Click();
}

void frmXZ文件辅助选项设置::list(const DocumentOption& option)
{
    // replace returns a negative index when the option is not listed yet, for example one just
    // inserted.
    int index = m_options.replace(option);
    if (index < 0)
        index = m_options.append(option);
    m_listBox.select(index);
}

void frmXZ文件辅助选项设置::List1_Click()
{
    if (const DocumentOption* option = m_listBox.selected())
        m_editor.showRecord(*option);
}

void frmXZ文件辅助选项设置::Command1_Click()
{
    // The same button toggles. Outside Add mode it starts a new entry; in Add mode it cancels.
    if (!m_editor.adding()) {
        m_editor.startAdd();
        Text2->setFocus();
        return;
    }
    // 取消: back to the entry selected; with none, a new option is still typed.
    if (!m_listBox.selected())
        return;
    // Showing the selected option again discards what was typed.
    List1_Click();
    Text2->setFocus();
}

void frmXZ文件辅助选项设置::Command2_Click()
{
    m_editor.save();
}

void frmXZ文件辅助选项设置::Command3_Click()
{
    m_editor.removeShown();
}

void frmXZ文件辅助选项设置::Command4_Click()
{
    close();
}

} // namespace documents
