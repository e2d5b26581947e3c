#include "app/banner_box.h"

#include <QLinearGradient>
#include <QPainter>

namespace app {

namespace {

// Layout of the banner, in pixels (the design's twips / 15).
constexpr int kColumnX = 590;     // 8850 twips
constexpr int kColumnWidth = 20;  // 300 twips
constexpr double kRightPart = 4000.0 / 15.0;

} // namespace

BannerBox::BannerBox(QWidget* parent) : QWidget(parent), m_bitmap(bannerBitmap())
{
}

QPixmap BannerBox::bannerBitmap()
{
    QPixmap pm(1024, 54);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, 54);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0x13, 0x33, 0x5e));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0xff, 0xff, 0xff));
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(18, 0, 560, 54), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Tessaly 物业管理系统 · 系统设置"));
    p.setPen(QColor(0x9f, 0xc3, 0xf0));
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    // The right-hand part (from the repeated column on) ends the banner at any width.
    p.drawText(QRect(612, 0, 232, 54), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("基础资料 · 流程 · 权限"));
    return pm;
}

QList<int> BannerBox::repeatPositions(int boxWidth)
{
    QList<int> xs;
    for (int i = 1; i <= 10000; ++i) {
        const int x = kColumnX + kColumnWidth * i;
        if (x >= boxWidth - kRightPart)
            break;
        xs << x;
    }
    return xs;
}

void BannerBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const int h = height();
    p.drawPixmap(0, 0, m_bitmap);
    for (int x : repeatPositions(width()))
        p.drawPixmap(QRect(x, 0, kColumnWidth, h), m_bitmap,
                     QRect(kColumnX, 0, kColumnWidth, m_bitmap.height()));
    // The right-hand part: the bitmap from the column on, at natural size.
    const int right = int(width() - kRightPart);
    const QRect source(kColumnX, 0, int(kRightPart) + 1, m_bitmap.height());
    p.drawPixmap(QRect(right, 0, int(kRightPart) + 1, h), m_bitmap, source);
}

} // namespace app
