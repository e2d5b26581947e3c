#pragma once
// The main window's banner box (Picture1).

#include <QList>
#include <QPixmap>
#include <QWidget>

namespace app {

// The banner along the top edge: the bitmap at natural size, its middle
// widened by repeating one column, its right-hand part at the right edge.
class BannerBox : public QWidget {
    Q_OBJECT
public:
    explicit BannerBox(QWidget* parent = nullptr);
    static QPixmap bannerBitmap();
    // The x positions (pixels) at which the repeated column is drawn.
    static QList<int> repeatPositions(int boxWidth);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap m_bitmap;
};

} // namespace app
