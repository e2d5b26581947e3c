/*
 * Shows and stores the export numbering of the office the panel follows: 编号字 and 起始编号. The host
 * calls 获取编号 before it shows the panel; m_numbers fills both boxes and m_asRead keeps the
 * numbering as read. The boxes take digits only, with no leading 0 from the keyboard, and every
 * change rewrites the explanation label. 确定 applies the design's refusals to the two texts, then
 * saves the bound values over m_asRead. A conflict reads the numbering again and keeps the panel
 * open; a vanished office closes it.
 */
#include "invoicing/tax_items_numbering_panel.h"

#include "db/guarded_write.h"
#include "invoicing/export_numbering_records.h"
#include "invoicing/export_numbering_rules.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/input_rules.h"
#include "shell/window_kit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include <optional>

namespace invoicing {

namespace {

// The office or its numbering changed meanwhile: the window's stale box,
// then readAgain.
shell::Conflicts changedMeanwhile(const std::function<void()>& readAgain)
{
    shell::Conflicts c;
    c.title = QStringLiteral("开票项目设置");
    // An empty readAgain, as 获取编号 passes, only shows the box.
    c.readAgain = readAgain;
    return c;
}

} // namespace

TaxItemsNumberingPanel::TaxItemsNumberingPanel(QWidget* parent) : shell::FollowingPanel<OfficeEntry>(parent)
{
    setupUi(this);
    Text5[0] = Text5_0_;
    Text5[1] = Text5_1_;
    // Digits only, typed or pasted, 编号字 three at most (the design's, not
    // the column's); no 0 typed first. What a paste brings past this, 确定
    // refuses.
    shell::allowOnly(Text5[0], shell::kDigits.toString());
    shell::allowOnly(Text5[1], shell::kDigits.toString());
    // Only 编号字 is capped at three characters; both values must not be negative when read back.
    m_numbers
        .bindNumber(
            Text5[0], [](const ExportNumbering& n) { return QVariant(prefixShown(n.prefix)); },
            [](ExportNumbering& n, const QVariant& v) { n.prefix = v; }, QStringLiteral("编号字"),
            shell::kNotNegative, QStringLiteral("编号字"))
        .limit(3);
    m_numbers.bindNumber(
        Text5[1], [](const ExportNumbering& n) { return QVariant(startShown(n.start)); },
        [](ExportNumbering& n, const QVariant& v) { n.start = v; }, QStringLiteral("起始编号"), shell::kNotNegative,
        QStringLiteral("起始编号"));
    for (QLineEdit* box : Text5) {
        box->installEventFilter(this);
        // Every change redraws Label1_11_, whether typed or made by m_numbers.show.
        connect(box, &QLineEdit::textChanged, this, [this] { explain(); });
    }
    // The label is set once for the empty boxes, before any office is read.
    explain();
    Image4->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image4->installEventFilter(this);
    shell::onClick(Command10, this, [this] { Command10_Click(); });
    shell::onClick(Command14, this, [this] { Command14_Click(); });
}

void TaxItemsNumberingPanel::join(QWidget* host, shell::PanelContext<OfficeEntry>& office)
{
    shell::FollowingPanel<OfficeEntry>::join(host, office);
}

void TaxItemsNumberingPanel::explain()
{
    shell::setPlainText(Label1_11_, numberingExplanation(Text5[0]->text(), Text5[1]->text()));
}

bool TaxItemsNumberingPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image4 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image4_Click();
        return true;
    }
    if ((watched == Text5[0] || watched == Text5[1]) && event->type() == QEvent::KeyPress) {
        const auto* box = static_cast<QLineEdit*>(watched);
        // With a selection, the typed character replaces it from selectionStart. Example: all of
        // "12" selected, caret 0, so a typed 0 is refused, because the result would be "0".
        const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        // Neither value takes a leading 0 from the keyboard.
        if (static_cast<QKeyEvent*>(event)->text() == QStringLiteral("0") && caret == 0)
            return true;
    }
    return shell::FollowingPanel<OfficeEntry>::eventFilter(watched, event);
}

bool TaxItemsNumberingPanel::readNumbering(const QString& officeCode)
{
    // No numbering means the office is gone: false. A read failure is thrown and not caught here.
    const std::optional<ExportNumbering> numbering = ExportNumberingRecords::of(officeCode);
    if (!numbering)
        return false;
    m_asRead = *numbering;
    m_numbers.show(*numbering);
    return true;
}

bool TaxItemsNumberingPanel::获取编号()
{
    const std::optional<OfficeEntry>& office = followed();
    if (!office)
        return false;
    return shell::guarded(
        [&] {
            // Turning a missing office into StaleRecord makes guarded show the window's stale box
            // and return false, so the panel stays shut.
            if (!readNumbering(office->code))
                throw db::StaleRecord();
        },
        m_boxes.error, changedMeanwhile({}));
}

void TaxItemsNumberingPanel::Command10_Click()
{
    const std::optional<OfficeEntry>& office = followed();
    if (!office)
        return;
    // The design's rules on the two texts together come first; what passes
    // them the bindings read as numbers.
    const QString prefix = Text5[0]->text();
    // A refusal stops here, before anything is stored.
    if (const std::optional<QString> refused = numberingRefusal(prefix, Text5[1]->text())) {
        m_boxes.say(*refused);
        return;
    }
    ExportNumberingRecords::Outcome out;
    bool gone = false;
    // Changed by another user: the boxes read again, the panel kept open;
    // the office gone: the panel shut.
    const bool saved = shell::guarded(
        [&] { out = ExportNumberingRecords::save(office->code, m_asRead, m_numbers.read()); },
        m_boxes.error, changedMeanwhile([&] {
            // The inner guard reports a failed reread by itself. gone is set only when the office
            // no longer exists.
            shell::guarded([&] { gone = !readNumbering(office->code); }, m_boxes.error);
        }));
    // These outcomes count as saved but store nothing; the message shows and the panel stays open.
    if (saved && out.saved == ExportNumberingRecords::Saved::PrefixTaken)
        return m_boxes.say(prefixTakenMessage(prefix));
    if (saved && out.saved == ExportNumberingRecords::Saved::StartTooLow)
        return m_boxes.say(startTooLowMessage(out.lowest));
    // The panel closes on a save or on a vanished office. A conflict whose office still exists
    // keeps it open with the values read again.
    if (saved || gone)
        Command14_Click();
}

void TaxItemsNumberingPanel::Command14_Click()
{
    if (closed)
        closed();
}

void TaxItemsNumberingPanel::Image4_Click()
{
    Command14_Click();
}

} // namespace invoicing
