#include "app/about_window.h"

#include "platform/legacy_text.h"
#include "platform/machine_keys.h"
#include "platform/ui.h"
#include "shell/shared_procedures.h"
#include "shell/window_kit.h"
#include "shell/window_host.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QtEndian>

namespace app {

using namespace shell;

namespace {

QPixmap aboutBanner(int width, int height)
{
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

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("关于Tessaly系统2011版"));
    setFixedSize(twipsToPixels(8640), twipsToPixels(7080));

    Picture1 = label(this, "Picture1", QString());
    placeInTwips(Picture1, 0, 0, 8640, 810);
    Picture1->setPixmap(aboutBanner(Picture1->width(), Picture1->height()));

    lblVersion = label(this, "lblVersion", QStringLiteral("版本"));
    placeInTwips(lblVersion, 5340, 420, 1815, 225);
    lblVersion->setStyleSheet(QStringLiteral("color: #dce8f7;"));
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label7 = label(this, "Label7", QString());
    placeInTwips(Label7, 240, 1080, 4935, 255);
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);
    lblTitle = label(this, "lblTitle", QString());
    placeInTwips(lblTitle, 240, 1320, 4515, 255);
    lblDisclaimer = label(this, "lblDisclaimer", QString());
    placeInTwips(lblDisclaimer, 240, 1710, 7000, 255);

    // An etched separator: a grey line over a white one.
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QStringLiteral("Line1(%1)").arg(i));
        Line1[i]->setFrameShape(QFrame::NoFrame);
        Line1[i]->setAutoFillBackground(true);
        Line1[i]->setStyleSheet(i == 1 ? QStringLiteral("background: #808080;")
                                       : QStringLiteral("background: #ffffff;"));
        Line1[i]->setGeometry(twipsToPixels(60), twipsToPixels(i == 1 ? 5760 : 5790),
                              twipsToPixels(8640 - 60), 1);
    }

    Label2 = label(this, "Label2",
                   QStringLiteral("警告：本程序受著作权法和国际条约保护。未经授权擅自复制或传播本程序的全部或部分，"));
    placeInTwips(Label2, 210, 6150, 7005, 255);
    Label3 = label(this, "Label3",
                   QStringLiteral("将受到严厉的民事及刑事制裁，并将在法律许可的最大限度内受到追诉。"));
    placeInTwips(Label3, 210, 6420, 7005, 255);
    for (QLabel* l : {Label2, Label3}) {
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #404040;"));
    }

    cmdOK = new QPushButton(QStringLiteral("确定"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    placeInTwips(cmdOK, 7395, 6075, 1140, 345);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("系统信息"), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    placeInTwips(cmdSysInfo, 7410, 6525, 1125, 345);
    // Enter on the focused button presses it instead of the default 确定.
    cmdSysInfo->setAutoDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });

    // Load.
    Label7->setText(versionLine());
    lblTitle->setText(QStringLiteral("Tessaly系统2011版的一部分"));
    lblDisclaimer->setText(QStringLiteral("版权所有 © Tessaly 软件有限公司。保留所有权利。"));
}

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
        m_centred = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // A fixed dialog frame: it can be moved and closed, not resized.
                if (QWidget* frame = frameOf(this); frame != this) {
                    frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                          | Qt::WindowCloseButtonHint);
                    frame->setFixedSize(frame->size());
                    frame->show();
                }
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
    if (!stored || stored->data.size() > kValueBufferSize) {
        value.clear();
        return false;
    }
    QByteArray data = stored->data;
    if (data.endsWith('\0'))
        data.chop(1);
    switch (stored->type) {
    case platform::KeyText:
        value = platform::fromLegacyCodePage(data);
        break;
    case platform::KeyNumber: {
        quint32 n = 0;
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
    auto start = [&](const QString& program) {
        if (program.trimmed().isEmpty() || !platform::ui().startProgram(program, {}))
            unavailable();
    };
    QString path;
    if (GetKeyValue(platform::kLocalMachine, kSysInfoKey, QStringLiteral("PATH"), path)) {
        start(path);
    } else if (GetKeyValue(platform::kLocalMachine, kSysInfoLocationKey, QStringLiteral("MSINFO"), path)) {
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
