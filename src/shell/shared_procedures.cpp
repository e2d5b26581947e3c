/*
 * Gives windows small helpers: binary values moved between files and fields, windows placed in the
 * workspace or on a screen, grid columns fitted to their text, number keys filtered, a procedure
 * error shown and a combo item chosen. filterKeyCode turns a key press into a code,
 * DecimalKeyFilter or DigitKeyFilter keeps that code or shows a message and returns 0, and a
 * KeyFilter installed on a box drops the key on 0.
 */
#include "shell/shared_procedures.h"
#include "shell/whole_number_filter.h"

#include <algorithm>

#include "platform/flex_grid.h"
#include "platform/regular_file.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/workspace.h"
#include "shell/window_host.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace shell {

namespace {

constexpr int kChunk = 2048;

// Parented to its box; m_minus decides whether "-" reaches the filters.
class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* box, bool decimal, bool minus = true)
        : QObject(box), m_box(box), m_decimal(decimal), m_minus(minus)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const int code = filterKeyCode(*static_cast<QKeyEvent*>(event));
        if (code == 0)
            return false; // navigation and editing keys are not characters
        // Without a minus, "-" is refused as any other key that is no digit.
        const int filtered = code == '-' && !m_minus ? 0 : code;
        // A true return eats the key press, so a refused character never reaches the box.
        const int kept = m_decimal ? DecimalKeyFilter(filtered, m_box) : DigitKeyFilter(filtered, m_box);
        return kept == 0;
    }

private:
    QLineEdit* m_box;
    bool m_decimal;
    bool m_minus;
};

} // namespace

bool StorePictureFile(QVariant& field, const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = platform::readRegularFile(path, &error);
    if (!bytes) {
        platform::ui().message(error, platform::Buttons::Ok, platform::Icon::Information,
                               QStringLiteral("写图像数据出错!"));
        return false;
    }
    // Returning here leaves field untouched and still reports success.
    if (bytes->isEmpty())
        return true;
    // The file's bytes go after what the field holds: a field of 10 bytes and a file of 5 give 15.
    QByteArray value = field.isNull() ? QByteArray() : field.toByteArray();
    value.append(*bytes);
    field = value;
    return true;
}

QList<int> extractChunkSizes(qint64 n)
{
    QList<int> sizes;
    if (n < 8)
        return sizes;
    // Remainder first, then full chunks: 5000 bytes give 904, 2048, 2048; 4096 give 2048, 2048
    // with no zero-size chunk; 8 give 8.
    const qint64 r = n % kChunk;
    if (r > 0)
        sizes << int(r);
    for (qint64 i = 0; i < n / kChunk; ++i)
        sizes << kChunk;
    return sizes;
}

bool ExtractFieldToFile(const QVariant& field, const QString& path)
{
    if (field.isNull())
        return false;
    const QByteArray bytes = field.toByteArray();
    const QList<int> chunks = extractChunkSizes(bytes.size());
    // Checked before opening, so a value too short writes no file and leaves an existing one
    // untruncated.
    if (chunks.isEmpty())
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        platform::ui().message(f.errorString(), platform::Buttons::Ok, platform::Icon::Critical,
                               QStringLiteral("下载文件出错!"));
        return false;
    }
    qint64 offset = 0;
    // offset walks the value in chunk order; the sizes add up to the whole length, so each byte is
    // written once.
    for (int size : chunks) {
        if (f.write(bytes.constData() + offset, size) != size) {
            platform::ui().message(f.errorString(), platform::Buttons::Ok, platform::Icon::Critical,
                                   QStringLiteral("下载文件出错!"));
            return false;
        }
        offset += size;
    }
    return true;
}

void CenterInMainWindow(QWidget* window)
{
    if (!window || !workspaceArea())
        return;
    QWidget* frame = frameOf(window);
    const QSize client = workspaceClientSize();
    // A top-level frame is placed in screen coordinates from the viewport's corner; a child frame
    // in its parent's coordinates below.
    if (frame->isWindow()) {
        // A dialog of its own: over the middle of the workspace on the
        // screen, its title bar on the screen.
        QWidget* viewport = workspaceArea()->viewport();
        const QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
        const QSize outer = frame->frameGeometry().size();
        moveFrameOnScreen(frame,
                          QPoint(origin.x() + (client.width() - outer.width()) / 2,
                                 origin.y() + (client.height() - outer.height()) / 2),
                          viewport->screen());
        return;
    }
    // Halves kept as doubles and cut toward zero: a 1000 by 400 frame in an 800 by 600 area gives
    // left -100, clamped to 0, and top 100.
    const double left = (client.width() - frame->width()) / 2.0;
    const double top = (client.height() - frame->height()) / 2.0;
    // A window larger than the workspace keeps its title bar in sight; the
    // workspace scrolls to the rest.
    frame->move(std::max(0, int(std::trunc(left))), std::max(0, int(std::trunc(top))));
}

void CenterOnScreen(QWidget* window)
{
    if (!window)
        return;
    QWidget* frame = window->window();
    const QScreen* screen = frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const QSize outer = frame->frameGeometry().size();
    moveFrameOnScreen(frame,
                      QPoint(whole.x() + (whole.width() - outer.width()) / 2,
                             whole.y() + (whole.height() - outer.height()) / 2),
                      screen);
}

void AutoFitGridColumns(platform::FlexGrid* grid, QWidget* window)
{
    if (!grid)
        return;
    const QFontMetrics fm = window ? window->fontMetrics() : grid->fontMetrics();
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->fixedAlignment(c) == platform::AlignGeneral)
            continue;
        int width = 0;
        for (int r = 0; r < grid->rows(); ++r) {
            const int w = fm.horizontalAdvance(grid->textMatrix(r, c))
                    * platform::FlexGrid::kTwipsPerPixel + 90;
            width = qMax(width, w);
        }
        // Width stays 0 only when the grid has no rows, since each cell adds 90; then the column
        // is left as is.
        if (width != 0)
            grid->setColWidthTwips(c, width);
    }
}

int DecimalKeyFilter(int key, QLineEdit* box)
{
    // Codes are ASCII: digits 48 to 57, Backspace 8, point 46, Enter 13, minus 45.
    const bool allowed = (key >= 48 && key <= 57) || key == 8 || key == 46 || key == 13 || key == 45;
    if (!allowed) {
        platform::ui().message(QStringLiteral("只能输入数字和小数点"));
        return 0;
    }
    // A second point is refused by the box's whole text, wherever the cursor stands; with no box
    // any point is taken.
    if (key == 46 && box && box->text().contains(QLatin1Char('.'))) {
        platform::ui().message(QStringLiteral("小数点已经存在"));
        return 0;
    }
    return key;
}

int filterKeyCode(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    // Any other key gives the code of the first UTF-16 unit of its text, so a key that types
    // nothing gives 0.
    default: return key.text().isEmpty() ? 0 : key.text().at(0).unicode();
    }
}

int DigitKeyFilter(int key, QLineEdit*)
{
    if ((key >= 48 && key <= 57) || key == 8 || key == 13 || key == 45)
        return key;
    platform::ui().message(QStringLiteral("只能输入数字"));
    return 0;
}

void installDecimalKeyFilter(QLineEdit* box)
{
    box->installEventFilter(new KeyFilter(box, true));
    allowDecimal(box); // pasted text too
}

void installDigitKeyFilter(QLineEdit* box)
{
    box->installEventFilter(new KeyFilter(box, false));
    allowDigits(box); // pasted text too
}

// Digits only: with minus false the filter refuses "-", and pasted characters are held to kDigits.
void installWholeNumberKeyFilter(QLineEdit* box)
{
    box->installEventFilter(new KeyFilter(box, false, false));
    allowOnly(box, kDigits.toString()); // pasted text too
}

void ShowProcError(int errorNumber, const QString& procedureName, const QString&)
{
    platform::ui().message(QStringLiteral("%1 %2").arg(errorNumber).arg(procedureName));
}

void SelectComboText(QComboBox* combo, const QString& text)
{
    if (!combo)
        return;
    // Cleared first, so an empty text or one matching no item leaves nothing selected.
    combo->setCurrentIndex(-1);
    if (text.isEmpty())
        return;
    const QString wanted = trimBlanks(text);
    for (int i = 0; i < combo->count(); ++i) {
        if (trimBlanks(combo->itemText(i)) == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

} // namespace shell
