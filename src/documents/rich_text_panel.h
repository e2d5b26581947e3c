#pragma once
// The rich-text panel of the body templates: the editor `Text3` under a row
// of formatting controls (font through the font dialog, bold, italic,
// underline, a 30-swatch colour palette, alignment, protection) that act on
// the editor's selection and show its attributes. The controls only show
// what the selection holds when the panel sets them itself; only the user's
// clicks change the text.

#include "documents/rich_text_editor.h"

#include "ui_rich_text_panel.h"

#include <QColor>
#include <QFrame>

#include <array>

class QCheckBox;
class QLabel;
class QToolButton;

namespace documents {

class RichTextPanel : public QFrame, public Ui::RichTextPanelForm {
    Q_OBJECT
public:
    explicit RichTextPanel(QWidget* parent = nullptr);

    // Handlers, named after the design.
    void Check3_Click(int index);
    void Option1_Click(int index);
    void Label20_Click();
    void Label19_Click(int index);
    void Command9_Click();
    // Shows the selection's attributes in the controls.
    void Text3_SelChange();

    std::array<QLabel*, 4> Label3{};
    std::array<QCheckBox*, 4> Check3{};
    std::array<QToolButton*, 3> Option1{}; // by alignment value: 0 left, 1 right, 2 centre
    std::array<QLabel*, 30> Label19{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setIndicator(const QColor& colour);
};

} // namespace documents
