#include "offices/housing_nature_window.h"

#include "shell/window_kit.h"

#include <QPushButton>

namespace offices {

using platform::Icon;

namespace {

// ShowProcError: the error number and the procedure's name, no icon.
const shell::ErrorBox kSaveError{shell::ErrorStyle::NumberBlankProc, {}, Icon::None, QStringLiteral("SSCommand2_Click")};
const shell::ErrorBox kDeleteError{shell::ErrorStyle::NumberBlankProc, {}, Icon::None,
                                   QStringLiteral("Command3d13_Click")};
// The list's read, a choice and 新增/取消: the number and the description.
const shell::ErrorBox kReadError{shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}};

const QString kBothBoxes = QStringLiteral("请输入代号及性质！");

// Refusals are OK boxes titled 警告; the delete is asked with the
// exclamation icon under the program title.
shell::WindowBoxes boxes()
{
    shell::WindowBoxes b = shell::WindowBoxes::with(Icon::None, Icon::Warning, kSaveError, QStringLiteral("警告"));
    b.setDeleteError(kDeleteError);
    b.setDeleteTitle(QString());
    b.setConflictTitle(QString());
    return b;
}

QString entryText(const HousingNature& n)
{
    return n.code + QLatin1Char(' ') + n.nature;
}

} // namespace

frm房屋性质设置::frm房屋性质设置(QWidget* parent)
    : shell::SettingsForm(parent),
      m_natures([](const HousingNature& n) { return QVariant(n.id); }),
      m_listBox((setupUi(this), List9), m_natures, entryText),
      m_boxes(HousingNatureRecords::table()),
      m_editor(boxes(), m_boxes)
{
    Text7[0] = Text7_0_;
    Text7[1] = Text7_1_;
    // Stored as typed: blanks are kept, and a box of blanks passes.
    using Blanks = shell::BoxBase::Blanks;
    m_boxes.bind(Text7[0], &HousingNature::code)
        .column(HousingNatureRecords::codeColumn())
        .named(QStringLiteral("代号"))
        .required(kBothBoxes, Blanks::Text);
    m_boxes.bind(Text7[1], &HousingNature::nature)
        .column(HousingNatureRecords::natureColumn())
        .named(QStringLiteral("性质"))
        .required(kBothBoxes, Blanks::Text);

    m_editor.bindList(&m_natures);
    m_editor.setModeButton(Command3D16, QStringLiteral("新增"), QStringLiteral("取消"));
    m_editor.setWrites(&HousingNatureRecords::insert, &HousingNatureRecords::update,
                       &HousingNatureRecords::remove);
    m_editor.deleteQuestion = [](const HousingNature& n) { return QStringLiteral("确信要删除") + entryText(n); };
    m_editor.duplicate = [this](const QString&) {
        m_editor.boxes().refuse(QStringLiteral("代号重复，请重新输入！"), Text7[0]);
    };
    m_editor.readAgainOnConflict = [this] { readAgain(); };
    // A new nature stays at the end of the list, chosen: the choice shows it as stored.
    m_editor.written = [this](const std::optional<HousingNature>& now) {
        if (now && m_editor.shownJustInserted())
            m_listBox.selectKey(now->id);
    };
    // A delete leaves no entry chosen and both boxes empty; the mode stays.
    m_editor.removed = [this](const HousingNature&) {
        m_listBox.select(-1);
        m_boxes.clear();
    };

    shell::connectItemClick(List9, [this] { List9_Click(); });
    shell::onClick(Command3D16, this, [this] { Command3D16_Click(); });
    shell::onClick(SSCommand2, this, [this] { SSCommand2_Click(); });
    shell::onClick(Command3D18, this, [this] { Command3D18_Click(); });
}

void frm房屋性质设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    FWXZCL();
}

void frm房屋性质设置::FWXZCL()
{
    m_editor.forget();
    if (readList() && !m_natures.isEmpty())
        m_listBox.select(0);
}

bool frm房屋性质设置::readList()
{
    QList<HousingNature> read;
    const bool complete = shell::guarded([&] { HousingNatureRecords::readInto(read); }, kReadError);
    // One reset: the list box lays its entries out once.
    m_natures.setRecords(std::move(read));
    return complete;
}

bool frm房屋性质设置::loadChosen()
{
    const int index = m_listBox.selectedIndex();
    const HousingNature* chosen = m_natures.at(index);
    if (!chosen)
        return false;
    const std::optional<HousingNature> now = HousingNatureRecords::find(chosen->id);
    if (!now) {
        // Gone meanwhile: the boxes and the mode stay, and nothing is shown for 确定 to write.
        m_editor.forget();
        return false;
    }
    m_natures.replaceAt(index, *now);
    m_editor.showRecord(*now);
    return true;
}

void frm房屋性质设置::List9_Click()
{
    if (!m_listBox.selected())
        return;
    shell::guarded([this] { loadChosen(); }, kReadError);
}

void frm房屋性质设置::Command3D16_Click()
{
    if (!m_editor.adding()) {
        m_editor.startAdd();
        Text7[0]->setFocus();
        return;
    }
    m_editor.cancelAdd();
    List9_Click();
}

void frm房屋性质设置::SSCommand2_Click()
{
    m_editor.save();
}

void frm房屋性质设置::Command3D18_Click()
{
    const HousingNature* chosen = m_listBox.selected();
    if (!chosen)
        return;
    // The entry chosen, as its row was last read (the record shown when it is that entry's).
    const std::optional<HousingNature>& shown = m_editor.shown();
    m_editor.removeRecord(shown && shown->id == chosen->id ? *shown : *chosen);
}

void frm房屋性质设置::readAgain()
{
    const HousingNature* chosen = m_listBox.selected();
    const qint64 id = chosen ? chosen->id : 0;
    readList();
    // A new nature being typed keeps its boxes.
    if (m_editor.adding())
        return;
    if (!m_listBox.selectKey(id)) {
        m_editor.forget();
        m_boxes.clear();
    }
}

} // namespace offices
