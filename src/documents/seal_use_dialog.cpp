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
    m_seals.clear();
    m_stored.reset();
    Text1->clear();
    List1->addItem(kNone);
    shell::guarded([this] {
        for (const Seal& s : SealRecords::liveSeals()) {
            writeSealPictureFile(s.code, s.picture);
            m_seals.append({s.name, sealPicture(s.picture), s.width.toDouble(), s.height.toDouble()});
            List1->addItem(s.name);
        }
        m_stored = SealUseRecords::storedSeal(m_mode, m_key);
    }, shell::ErrorBox::descriptionOnly());
    Text1->setText(m_stored.value_or(QString()));
    const QString stored = Text1->text();
    if (!stored.isEmpty()
        && std::none_of(m_seals.cbegin(), m_seals.cend(), [&](const Entry& e) { return e.name == stored; })) {
        platform::ui().message(
            QStringLiteral("原设置的印章在印章列表中没有找到，可能该印章已经停止使用，请选择新的印章"), Buttons::Ok,
            Icon::None, QString());
    }
}

void frm用印设置::List1_Click()
{
    const int i = List1->currentRow();
    if (i < 0)
        return;
    if (i == 0) {
        Text1->clear();
        return;
    }
    const Entry& e = m_seals.at(i - 1);
    Text1->setText(e.name);
    // Real size: millimetres at the screen's logical resolution.
    const QSizeF mm = previewMillimetres(e.width, e.height);
    const QSize size(qRound(mm.width() * logicalDpiX() / 25.4), qRound(mm.height() * logicalDpiY() / 25.4));
    const QRect inner = Picture1->contentsRect();
    Image1->setGeometry(inner.left() + (inner.width() - size.width()) / 2,
                        inner.top() + (inner.height() - size.height()) / 2, size.width(), size.height());
    Image1->setPixmap(e.picture);
}

void frm用印设置::Command1_Click()
{
    const QString chosen = Text1->text();
    const auto fail = [this] {
        platform::ui().message(caption() + QStringLiteral("失败！"), Buttons::Ok, Icon::Information,
                               shell::promptTitle());
    };
    if (!m_stored) {
        fail();
        return;
    }
    bool stored = true;
    if (chosen != *m_stored) {
        shell::Conflicts conflicts;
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
