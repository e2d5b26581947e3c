#include "app/about_window.h"

#include "platform/legacy_text.h"
#include "platform/machine_keys.h"
#include "platform/ui.h"
#include "shell/shared_procedures.h"
#include "shell/window_kit.h"
#include "shell/window_host.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

namespace app {

using namespace shell;

namespace {

// Fills the whole pixmap with a left-to-right gradient, then writes the title in bold 20-pixel
// white, vertically centred and inset 16 pixels from each side.
QPixmap aboutBanner(int width, int height)
{
    // A new pixmap's contents are undefined; the fillRect below covers every pixel, so none of
    // them shows.
    QPixmap pm(width, height);
    QPainter p(&pm);
    QLinearGradient g(0, 0, width, 0);
    g.setColorAt(0, QColor(0x13, 0x33, 0x5e));
    g.setColorAt(1, QColor(0x2f, 0x6d, 0xb5));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(16, 0, width - 32, height), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Tessaly 物业管理系统"));
    return pm;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    Line1[0] = Line1_0_;
    Line1[1] = Line1_1_;
    // The banner is painted once, at the label's size at construction, and is not repainted when
    // the label is resized.
    Picture1->setPixmap(aboutBanner(Picture1->width(), Picture1->height()));

    shell::onClick(cmdOK, this, [this] { cmdOK_Click(); });
    shell::onClick(cmdSysInfo, this, [this] { cmdSysInfo_Click(); });

    // Load.
    Label7->setText(versionLine());
    lblTitle->setText(QStringLiteral("Tessaly系统2011版的一部分"));
    lblDisclaimer->setText(QStringLiteral("版权所有 © Tessaly 软件有限公司。保留所有权利。"));
}

// The three place-holders are filled in turn from the build's version numbers; 3, 1 and 4 would
// give "…3.1.4".
QString frmAbout::versionLine()
{
    return QStringLiteral("系统信息设置系统%1.%2.%3")
        .arg(TESSALY_VERSION_MAJOR)
        .arg(TESSALY_VERSION_MINOR)
        .arg(TESSALY_VERSION_PATCH);
}

void frmAbout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centred once, when the frame it is shown in has taken its size.
    if (!m_centred) {
        // The flag is set before the call is queued, so a second show that arrives before the
        // queued step has run does not queue another.
        m_centred = true;
        // Queued so that it runs after this show has been handled, when the frame has its final
        // size.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A fixed dialog frame: it can be moved and closed, not resized.
                if (QWidget* frame = frameOf(this); frame != this) {
                    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                          | Qt::WindowCloseButtonHint);
                    // setWindowFlags hides the frame, hence the show() afterwards; the fixed size
                    // is the one the frame had just before.
                    frame->setFixedSize(frame->size());
                    frame->show();
                }
                // The box is centred whether or not it sits in a separate frame.
                CenterInMainWindow(this);
            },
            Qt::QueuedConnection);
    }
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // 确定 is both the default and the cancel button.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdOK_Click();
        return;
    default:
        // Every other key keeps the base class's handling.
        QWidget::keyPressEvent(event);
    }
}

void frmAbout::cmdOK_Click()
{
    closeForm(this);
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

bool frmAbout::GetKeyValue(const QString& root, const QString& keyPath, const QString& valueName,
                           QString& value)
{
    // The key is opened for reading only: a store the user may not write
    // still tells where the tool is.
    if (!platform::MachineKeys::keyExists(root, keyPath)) {
        value.clear();
        return false;
    }
    const auto stored = platform::MachineKeys::value(root, keyPath, valueName);
    // A value larger than kValueBufferSize (1024 bytes) is treated like a missing one.
    if (!stored || stored->data.size() > kValueBufferSize) {
        value.clear();
        return false;
    }
    QByteArray data = stored->data;
    // Only one trailing NUL is dropped.
    if (data.endsWith('\0'))
        data.chop(1);
    switch (stored->type) {
    case platform::KeyText:
        value = platform::fromLegacyCodePage(data);
        break;
    case platform::KeyNumber: {
        quint32 n = 0;
        // Up to four bytes are read, lowest first: bytes 0x10 0x27 give 10000. Empty data gives
        // "0".
        for (int i = 0; i < std::min<qsizetype>(4, data.size()); ++i)
            n |= quint32(uchar(data.at(i))) << (8 * i);
        value = QString::number(n);
        break;
    }
    default:
        break;
    }
    return true;
}

void frmAbout::StartSysInfo()
{
    auto unavailable = [] { platform::ui().message(QStringLiteral("此时系统信息不可用")); };
    // A blank path and a program that fails to start are both reported as unavailable.
    auto start = [&](const QString& program) {
        if (program.trimmed().isEmpty() || !platform::ui().startProgram(program, {}))
            unavailable();
    };
    QString path;
    // The PATH value is used as the whole program path.
    if (GetKeyValue(platform::localMachine(), sysInfoKey(), QStringLiteral("PATH"), path)) {
        start(path);
    } else if (GetKeyValue(platform::localMachine(), sysInfoLocationKey(), QStringLiteral("MSINFO"), path)) {
        // Failing that, the MSINFO value is a folder; the executable must exist there before a
        // start is attempted.
        const QString program = path + QStringLiteral("/MSINFO32.EXE");
        if (QFileInfo::exists(program))
            start(program);
        else
            unavailable();
    } else {
        unavailable();
    }
}

} // namespace app
