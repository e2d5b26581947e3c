/*
 * Lets the user pick the seal that a record of the given mode and key is stamped with. The choice
 * is made from a list holding "无" and every live seal, each previewed at its stored size. openFor
 * must run first: it fills the list, writes each seal's picture file, and reads the stored name
 * into m_stored, which 确定 compares the choice against and passes as the record's expected value. A
 * click on an entry sets m_chosen and its text box. 确定 writes only when the choice differs from
 * what was read, and on a conflict reopens to read everything again.
 */
#include "documents/seal_use_dialog.h"

#include "documents/seal_picture.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

namespace documents {

using platform::Buttons;
using platform::Icon;

namespace {

// The first entry carries no seal data, so entryAt returns nullopt for it and clicking it clears
// the choice.
const QString kNone = QStringLiteral("无");

} // namespace

frm用印设置::frm用印设置(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    shell::showLabelsAsPlainText(this);
    shell::connectItemClick(List1, [this] { List1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
}

QString frm用印设置::caption() const
{
    return SealUseRecords::isCountersign(m_mode) ? QStringLiteral("合同会签用印设置")
                                                 : QStringLiteral("行政文件用印设置");
}

void frm用印设置::openFor(const QString& mode, const QString& key)
{
    m_mode = mode;
    m_key = key;
    setWindowTitle(caption());
    List1->clear();
    // Cleared before the read, so a failed read leaves nullopt and 确定 then reports failure instead
    // of writing.
    m_stored.reset();
    // Each entry carries its seal; "无" none.
    List1->addItem(kNone);
    shell::guarded([this] {
        for (const Seal& s : SealRecords::liveSeals()) {
            writeSealPictureFile(s.code, s.picture);
            const Entry seal{s.name, sealPicture(s.picture), s.width.toDouble(), s.height.toDouble()};
            (new QListWidgetItem(s.name, List1))->setData(Qt::UserRole, QVariant::fromValue(seal));
        }
        m_stored = SealUseRecords::storedSeal(m_mode, m_key);
    }, shell::ErrorBox::descriptionOnly());
    // A record with no stored seal, or no record at all, starts with "" (none) chosen.
    choose(m_stored.value_or(QString()));
    bool listed = false;
    for (int i = 0; i < List1->count() && !listed; ++i) {
        const std::optional<Entry> seal = entryAt(i);
        listed = seal && seal->name == m_chosen;
    }
    // A stored name missing from the live seals, such as a retired seal, stays chosen; 确定 without
    // a new pick therefore writes nothing.
    if (!m_chosen.isEmpty() && !listed) {
        platform::ui().message(
            QStringLiteral("原设置的印章在印章列表中没有找到，可能该印章已经停止使用，请选择新的印章"), Buttons::Ok,
            Icon::None, QString());
    }
}

std::optional<frm用印设置::Entry> frm用印设置::entryAt(int row) const
{
    const QListWidgetItem* item = List1->item(row);
    const QVariant seal = item ? item->data(Qt::UserRole) : QVariant();
    return seal.isValid() ? std::optional<Entry>(seal.value<Entry>()) : std::nullopt;
}

void frm用印设置::choose(const QString& name)
{
    m_chosen = name;
    Text1->setText(name);
}

void frm用印设置::List1_Click()
{
    const int i = List1->currentRow();
    if (i < 0)
        return;
    const std::optional<Entry> seal = entryAt(i);
    if (!seal) {
        choose(QString());
        return;
    }
    const Entry& e = *seal;
    choose(e.name);
    // Real size: millimetres at the screen's logical resolution.
    const QSizeF mm = previewMillimetres(e.width, e.height);
    // Example: a seal 4 cm wide is 40 mm; at 96 logical dpi that is qRound(40 * 96 / 25.4) =
    // qRound(151.18) = 151 pixels.
    const QSize size(qRound(mm.width() * logicalDpiX() / 25.4), qRound(mm.height() * logicalDpiY() / 25.4));
    const QRect inner = Picture1->contentsRect();
    // Centred in Picture1's contents; a preview larger than the box gets a negative offset and
    // overflows both sides equally.
    Image1->setGeometry(inner.left() + (inner.width() - size.width()) / 2,
                        inner.top() + (inner.height() - size.height()) / 2, size.width(), size.height());
    Image1->setPixmap(e.picture);
}

void frm用印设置::Command1_Click()
{
    const QString chosen = m_chosen;
    const auto fail = [this] {
        platform::ui().message(caption() + QStringLiteral("失败！"), Buttons::Ok, Icon::Information,
                               shell::promptTitle());
    };
    if (!m_stored) {
        fail();
        return;
    }
    bool stored = true;
    // An unchanged choice skips the write and still reports success.
    if (chosen != *m_stored) {
        shell::Conflicts conflicts;
        // A stale record makes the dialog read the seals and the stored name again, so the user
        // chooses anew.
        conflicts.readAgain = [this] { openFor(m_mode, m_key); };
        stored = shell::guarded([&] { SealUseRecords::store(m_mode, m_key, chosen, *m_stored); },
                                shell::ErrorBox::descriptionOnly(), conflicts);
    }
    if (!stored)
        return;
    m_stored = chosen;
    platform::ui().message(caption() + QStringLiteral("成功！"), Buttons::Ok, Icon::Information,
                           shell::promptTitle());
    accept();
}

void frm用印设置::Command2_Click()
{
    reject();
}

} // namespace documents
