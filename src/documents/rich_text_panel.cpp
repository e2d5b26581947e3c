/*
 * Builds the formatting panel around the editor Text3 and routes each control to it. The check
 * boxes and alignment buttons call the editor's selection setters. The swatch labels and the
 * colour indicator are made clickable through this panel's event filter, and the font button goes
 * through the platform font dialog. Every change asks the editor first; when the editor refuses,
 * Text3_SelChange reloads the controls from the selection, so they do not keep showing a format
 * the text never took. Text3_SelChange also runs on each selection, cursor or character-format
 * change of the editor, so the controls follow the selection.
 */
#include "documents/rich_text_panel.h"

#include "platform/ui.h"
#include "shell/clicks.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace documents {

namespace {

// The swatches run down the palette's columns: swatch i in column i / 6, row i % 6.
const std::array<QColor, 30> kSwatches = {
    QColor(0xE0, 0xE0, 0xE0), QColor(0xC0, 0xC0, 0xC0), QColor(0x80, 0x80, 0x80), QColor(0x40, 0x40, 0x40),
    QColor(0xC0, 0xFF, 0xFF), QColor(0x80, 0x80, 0xFF), QColor(0xFF, 0xC0, 0xC0), QColor(0xFF, 0x00, 0x00),
    QColor(0xC0, 0x00, 0x00), QColor(0x80, 0x00, 0x00), QColor(0x80, 0xFF, 0xFF), QColor(0x00, 0x00, 0xFF),
    QColor(0xFF, 0xE0, 0xC0), QColor(0xFF, 0xC0, 0x80), QColor(0xFF, 0x80, 0x00), QColor(0xC0, 0x40, 0x00),
    QColor(0x00, 0xFF, 0xFF), QColor(0x00, 0x00, 0xC0), QColor(0xFF, 0xFF, 0xC0), QColor(0xFF, 0xFF, 0x80),
    QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0xC0, 0xC0), QColor(0xFF, 0xC0, 0xFF),
    QColor(0xC0, 0xFF, 0xC0), QColor(0x80, 0xFF, 0x80), QColor(0x00, 0xFF, 0x00), QColor(0x00, 0xC0, 0x00),
    QColor(0xC0, 0xC0, 0xFF), QColor(0xFF, 0x00, 0xFF),
};

// Colours a label through its Window palette role; autoFillBackground is needed, or the label
// paints nothing behind its text and the colour would not show.
void fill(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Four lines of text, placed as the alignment places them.
QIcon alignmentIcon(int value)
{
    // Draws four one-pixel lines at y 3, 6, 9 and 12 in a 16×16 pixmap. For value 0 each line
    // starts at x 2; for 1 it ends at x 13 (left = 14 − length); any other value centres it, e.g.
    // a 12-long line runs from 2 to 13 and a 6-long one from 5 to 10.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    const int lengths[] = {12, 8, 12, 6};
    for (int i = 0; i < 4; ++i) {
        const int length = lengths[i];
        const int left = value == 0 ? 2 : value == 1 ? 14 - length : (16 - length) / 2;
        painter.drawLine(left, 3 + 3 * i, left + length - 1, 3 + 3 * i);
    }
    return QIcon(pixmap);
}

QIcon fontIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont f;
    f.setPixelSize(13);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("A"));
    return QIcon(pixmap);
}

} // namespace

RichTextPanel::RichTextPanel(QWidget* parent) : QFrame(parent)
{
    setupUi(this);
    // The form's controls are separate members; these arrays index them so each handler can take
    // the control's number, e.g. Check3[3] is the protection box.
    Label3 = {Label3_0_, Label3_1_, Label3_2_, Label3_3_};
    Check3 = {Check3_0_, Check3_1_, Check3_2_, Check3_3_};
    Option1 = {Option1_0_, Option1_1_, Option1_2_};
    Label19 = {Label19_0_,  Label19_1_,  Label19_2_,  Label19_3_,  Label19_4_,  Label19_5_,
               Label19_6_,  Label19_7_,  Label19_8_,  Label19_9_,  Label19_10_, Label19_11_,
               Label19_12_, Label19_13_, Label19_14_, Label19_15_, Label19_16_, Label19_17_,
               Label19_18_, Label19_19_, Label19_20_, Label19_21_, Label19_22_, Label19_23_,
               Label19_24_, Label19_25_, Label19_26_, Label19_27_, Label19_28_, Label19_29_};

    // QLabel sends no click signal, so each swatch and the indicator get this panel's event
    // filter, which turns a left-button release into Label19_Click or Label20_Click.
    for (int i = 0; i < 30; ++i) {
        fill(Label19[i], kSwatches[i]);
        Label19[i]->installEventFilter(this);
    }
    Label20->installEventFilter(this);
    // Black is also what Text3_SelChange shows for the automatic colour.
    setIndicator(Qt::black);
    for (int i = 0; i < 3; ++i)
        Option1[i]->setIcon(alignmentIcon(i));
    Command9->setIcon(fontIcon());

    // clicked() comes from the user only: what the panel sets to show the
    // selection changes no text.
    for (int i = 0; i < 4; ++i)
        shell::onClick(Check3[i], this, [this, i] { Check3_Click(i); });
    for (int i = 0; i < 3; ++i)
        shell::onClick(Option1[i], this, [this, i] { Option1_Click(i); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
    connect(Text3, &QTextEdit::selectionChanged, this, [this] { Text3_SelChange(); });
    connect(Text3, &QTextEdit::cursorPositionChanged, this, [this] { Text3_SelChange(); });
    connect(Text3, &QTextEdit::currentCharFormatChanged, this, [this] { Text3_SelChange(); });
}

void RichTextPanel::setIndicator(const QColor& colour)
{
    fill(Label20, colour);
}

void RichTextPanel::Check3_Click(int index)
{
    // Index 3 is protection, which only setSelectionProtected changes. Indexes 0, 1 and 2 build a
    // format holding just bold, italic or underline, so the merge leaves every other attribute of
    // the selection alone.
    const bool on = Check3[index]->isChecked();
    if (index == 3) {
        Text3->setSelectionProtected(on);
    } else {
        QTextCharFormat f;
        if (index == 0)
            f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        else if (index == 1)
            f.setFontItalic(on);
        else
            f.setFontUnderline(on);
        Text3->mergeSelectionFormat(f); // refused over protected text
    }
    // Refreshing afterwards puts the box back to what the text really holds when the editor
    // refused the change.
    Text3_SelChange();
}

void RichTextPanel::Option1_Click(int index)
{
    Text3->setSelectionAlignment(index); // refused where protected text would move
    Text3_SelChange();
}

void RichTextPanel::Label20_Click()
{
    // Toggles the palette; raise() keeps it drawn above the controls it overlaps.
    Picture5->setVisible(Picture5->isHidden());
    if (Picture5->isVisible())
        Picture5->raise();
}

void RichTextPanel::Label19_Click(int index)
{
    // The indicator changes and the palette hides before the editor is asked; only when the merge
    // is refused does Text3_SelChange put the selection's own colour back into the indicator.
    setIndicator(kSwatches[index]);
    Picture5->hide();
    QTextCharFormat f;
    f.setForeground(kSwatches[index]);
    if (Text3->mergeSelectionFormat(f))
        return;
    Text3_SelChange();
}

void RichTextPanel::Command9_Click()
{
    const SelectionAttributes s = Text3->selectionAttributes();
    // The dialog starts from what the fields show; a size field that is blank, non-numeric or not
    // above zero leaves the preset's size unset.
    platform::FontChoice preset;
    preset.family = Text8->text();
    bool numeric = false;
    const double size = Text9->text().trimmed().toDouble(&numeric);
    if (numeric && size > 0)
        preset.pointSize = size;
    // a mixed attribute is preset off
    preset.bold = s.bold.value_or(false);
    preset.italic = s.italic.value_or(false);
    preset.underline = s.underline.value_or(false);

    const std::optional<platform::FontChoice> chosen = platform::ui().chooseFont(preset);
    if (!chosen)
        return; // Cancel changes nothing
    // The controls take the chosen font before the merge; if the editor refuses it,
    // Text3_SelChange below resets them from the selection.
    Text8->setText(chosen->family);
    Text9->setText(QString::number(chosen->pointSize));
    Check3[0]->setChecked(chosen->bold);
    Check3[1]->setChecked(chosen->italic);
    Check3[2]->setChecked(chosen->underline);

    QTextCharFormat f;
    f.setFontFamilies({chosen->family});
    // A size not above zero is left out, so the selection keeps its own sizes.
    if (chosen->pointSize > 0)
        f.setFontPointSize(chosen->pointSize);
    f.setFontWeight(chosen->bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chosen->italic);
    f.setFontUnderline(chosen->underline);
    if (!Text3->mergeSelectionFormat(f))
        Text3_SelChange();
}

void RichTextPanel::Text3_SelChange()
{
    // A mixed colour or alignment leaves the indicator and the alignment buttons as they were; a
    // mixed family or size blanks its field, and a mixed style unticks its box.
    const SelectionAttributes s = Text3->selectionAttributes();
    if (s.color)
        setIndicator(s.color->isValid() ? *s.color : QColor(Qt::black));
    // Only 0 to 2 index Option1; any other value is ignored.
    if (s.alignment && *s.alignment >= 0 && *s.alignment < 3)
        Option1[*s.alignment]->setChecked(true);
    Text8->setText(s.family.value_or(QString()));
    Text9->setText(s.pointSize ? QString::number(*s.pointSize) : QString());
    Check3[0]->setChecked(s.bold.value_or(false));
    Check3[1]->setChecked(s.italic.value_or(false));
    Check3[2]->setChecked(s.underline.value_or(false));
    Check3[3]->setChecked(s.isProtected.value_or(false));
}

bool RichTextPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release counts as a click. It is consumed, so the label does nothing else
    // with it, and every other event goes on to QFrame.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == Label20) {
            Label20_Click();
            return true;
        }
        for (int i = 0; i < 30; ++i) {
            if (watched == Label19[i]) {
                Label19_Click(i);
                return true;
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

void RichTextPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int margin = 3; // 45 twips
    // Stretches the editor from where it stands to the panel's right and bottom edges, inside the
    // frame and the margin; qMax keeps the size at zero when the panel is smaller than the
    // editor's offset.
    Text3->resize(qMax(0, width() - frameWidth() - Text3->x() - margin),
                  qMax(0, height() - frameWidth() - Text3->y() - margin));
}

} // namespace documents
