/*
 * A NumberCellKeys, parented to the box, filters its key presses: Copy passes, a paste is checked
 * against the text it would make, and every other typed key goes through filterKeyCode and
 * DecimalKeyFilter.
 */
#include "shell/number_cell_keys.h"

#include "platform/ui.h"
#include "shell/input_rules.h"
#include "shell/shared_procedures.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace shell {

namespace {

class NumberCellKeys : public QObject {
public:
    explicit NumberCellKeys(QLineEdit* box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Copy is let through before the character test, which could refuse its control character
        // with a message.
        if (key->matches(QKeySequence::Copy))
            return false;
        if (key->matches(QKeySequence::Paste))
            return !pasteAllowed();
        const int code = filterKeyCode(*key);
        if (code == 0)
            return false; // navigation keys are not characters
        // Returning true eats the key: the filter returns 0 for a refused key, after its message.
        return DecimalKeyFilter(code, m_box) == 0;
    }

private:
    bool pasteAllowed() const
    {
        const QString pasted = QGuiApplication::clipboard()->text();
        QString result = m_box->text();
        // The text after the paste: the selection replaced by the clipboard text, or that text
        // inserted at the cursor; only its points are counted.
        if (m_box->hasSelectedText())
            result.replace(m_box->selectionStart(), m_box->selectedText().size(), pasted);
        else
            result.insert(m_box->cursorPosition(), pasted);
        if (!isNumberText(pasted)) {
            say(QStringLiteral("只能输入数字和小数点"));
            return false;
        }
        if (result.count(QLatin1Char('.')) > 1) {
            say(QStringLiteral("小数点已经存在"));
            return false;
        }
        return true;
    }
    static void say(const QString& text)
    {
        platform::ui().message(text, platform::Buttons::Ok, platform::Icon::None, platform::programTitle());
    }

    QLineEdit* m_box;
};

} // namespace

void installNumberCellKeys(QLineEdit* box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu); // pastes come through the keys alone
    box->installEventFilter(new NumberCellKeys(box));
}

void takeKeysFirst(QLineEdit* box)
{
    if (!box)
        return;
    // Qt runs the filter installed last first, so reinstalling puts these ahead of filters added
    // since.
    for (NumberCellKeys* keys : box->findChildren<NumberCellKeys*>(Qt::FindDirectChildrenOnly)) {
        box->removeEventFilter(keys);
        box->installEventFilter(keys);
    }
}

} // namespace shell
