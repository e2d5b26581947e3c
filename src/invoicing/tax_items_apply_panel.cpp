#include "invoicing/tax_items_apply_panel.h"

#include "db/error_text.h"
#include "invoicing/tax_item_records.h"
#include "platform/ui.h"
#include "shell/window_kit.h"

#include <QMouseEvent>
#include <QStyle>

namespace invoicing {

namespace {

QString entryText(const OfficeEntry& o)
{
    return o.code + QLatin1Char(' ') + o.name;
}

void say(const QString& text)
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, shell::promptTitle());
}

} // namespace

TaxItemsApplyPanel::TaxItemsApplyPanel(QWidget* parent)
    : shell::FollowingPanel<OfficeEntry>(parent),
      m_targets([](const OfficeEntry& o) { return QVariant(o.code); }),
      m_targetBox((setupUi(this), List1), m_targets, entryText)
{
    m_targetBox.setTickable(true);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image1->installEventFilter(this);
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command13, this, [this] { Command13_Click(); });
}

void TaxItemsApplyPanel::join(QWidget* host, shell::PanelContext<OfficeEntry>& office,
                              const platform::RecordList<OfficeEntry>& offices,
                              const platform::RecordList<ItemRow>& items, const QList<TaxItemSetting>& officeRows)
{
    shell::FollowingPanel<OfficeEntry>::join(host, office);
    m_offices = &offices;
    m_items = &items;
    m_officeRows = &officeRows;
}

void TaxItemsApplyPanel::recordShown(const OfficeEntry& office)
{
    // Refilled at each office choice: the ticks go with it.
    QList<OfficeEntry> others;
    for (const OfficeEntry& o : m_offices->records())
        if (o.code != office.code)
            others.append(o);
    m_targets.setRecords(others);
}

void TaxItemsApplyPanel::noneShown()
{
    m_targets.clear();
}

bool TaxItemsApplyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image1_Click();
        return true;
    }
    return shell::FollowingPanel<OfficeEntry>::eventFilter(watched, event);
}

void TaxItemsApplyPanel::Command4_Click()
{
    const QList<OfficeEntry> ticked = m_targetBox.ticked();
    if (ticked.isEmpty()) {
        say(QStringLiteral("您没有勾选要应用的管理处，请勾选管理处后再应用！"));
        return;
    }
    const std::optional<OfficeEntry>& source = followed();
    if (!source)
        return; // nothing offered without an office chosen
    // What is stored for the office, as the rows showed it when read: a
    // cell written since (Enter, Tab, a subject picked, with this panel
    // left open) is refused by name, never copied.
    QList<TaxItemLine> lines;
    for (const ItemRow& r : m_items->records()) {
        if (unsaved(r.now, r.asRead)) {
            say(unsavedMessage(r.now.item));
            return;
        }
        lines.append(r.now);
    }
    // A rate the save would refuse is not copied either.
    if (const std::optional<QString> refused = applyRefusal(lines)) {
        say(*refused);
        return;
    }
    if (platform::ui().message(QStringLiteral("一旦应用到所选管理处，将会覆盖所选管理处原有的税控项目设置！\n"
                                              "您确定要继续应用？"),
                               platform::Buttons::YesNo, platform::Icon::None, QString())
        != platform::Answer::Yes)
        return;

    QStringList codes;
    for (const OfficeEntry& o : ticked)
        codes << o.code;
    QList<ApplyFailure> failures;
    // Another user's change to the office's rows since they were read: the
    // stale box, nothing copied, the rows read again (which shuts the panel).
    shell::Conflicts conflicts;
    conflicts.title = shell::promptTitle();
    conflicts.readAgain = [this] {
        if (readAgain)
            readAgain();
    };
    const bool ran = shell::guarded(
        [&] { failures = TaxItemRecords::applyTo(source->code, *m_officeRows, codes, appliedSettings(lines)); },
        shell::ErrorBox::descriptionOnly(QStringLiteral("系统设置")), conflicts);
    if (ran && failures.isEmpty()) {
        say(QStringLiteral("税控项目设置已应用到所选的管理处！"));
    } else if (ran) {
        QList<NotApplied> notApplied;
        for (const ApplyFailure& f : failures) {
            const OfficeEntry* o = m_targets.find(f.office);
            notApplied.append({o ? entryText(*o) : f.office, db::userError(f.error).text});
        }
        say(notAppliedMessage(notApplied));
    }
    Command13_Click();
}

void TaxItemsApplyPanel::Command13_Click()
{
    if (closed)
        closed();
}

void TaxItemsApplyPanel::Image1_Click()
{
    Command13_Click();
}

} // namespace invoicing
