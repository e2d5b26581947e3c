/*
 * Builds a status bar from a list of panel descriptions, one sunken QLabel per panel, with
 * parallel lists of labels and kinds so that panels are addressed by an index counted from 1. Date
 * and Time panels are filled by refreshClock from stampClock, so a clock fixed by a test also
 * drives the bar. One 15-second timer, made the first time a date or time panel appears, keeps
 * them current.
 */
#include "shell/status_panels.h"

#include "shell/current_user.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace shell {

StatusPanels::StatusPanels(QWidget* parent) : StatusPanels(departmentPostDateTime(), parent)
{
}

StatusPanels::StatusPanels(const QList<Panel>& panels, QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    setPanels(panels);
}

void StatusPanels::setPanels(const QList<Panel>& panels)
{
    // Deleting the old labels first lets setPanels run again on the same bar; an existing timer is
    // kept running even when the new panels have no date or time.
    qDeleteAll(m_labels);
    m_labels.clear();
    m_kinds.clear();
    bool clock = false;
    for (const Panel& p : panels) {
        auto* label = new QLabel(p.text, this);
        // Panels show stored and handed-over names: never as markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setContentsMargins(4, 0, 4, 0);
        // A caption given with the panels is shown whole, however narrow the window.
        label->setMinimumWidth(std::max({p.kind == Text && p.stretch == 0 ? 40 : 80,
                                         p.text.isEmpty() ? 0 : label->sizeHint().width(),
                                         twipsToPixels(p.minTwips)}));
        // The minimum width set above is the largest of the base, the caption's hint and minTwips;
        // for example, an empty value panel with minTwips 1500 gets max(80, 0, 100) = 100 pixels.
        addWidget(label, p.stretch);
        m_labels << label;
        m_kinds << p.kind;
        // Set as soon as any panel is a Date or Time panel.
        clock = clock || p.kind != Text;
    }
    if (clock && !m_clock) {
        m_clock = new QTimer(this);
        connect(m_clock, &QTimer::timeout, this, [this] { refreshClock(); });
        m_clock->start(15000);
    }
    // Run at once so date and time show without waiting 15 seconds for the first tick.
    refreshClock();
}

QList<StatusPanels::Panel> StatusPanels::departmentPostDateTime(bool emptyPanelBeforeDate)
{
    QList<Panel> out = {{Text, QStringLiteral("部门"), 0},
                        {Text, QString(), 2},
                        {Text, QStringLiteral("岗位"), 0},
                        {Text, QString(), 2}};
    // With the extra blank panel, date and time become panels 6 and 7 instead of 5 and 6.
    if (emptyPanelBeforeDate)
        out.append({Text, QString(), 1});
    out.append({Date, QString(), 0});
    out.append({Time, QString(), 0});
    return out;
}

void StatusPanels::showUserDepartmentAndPost()
{
    // Panels 2 and 4 are the value panels after the 部门 and 岗位 captions, in
    // departmentPostDateTime's order.
    setPanelText(2, QStringLiteral(" ") + currentUser().UserDeptName);
    setPanelText(4, QStringLiteral(" ") + currentUser().UserPostName);
}

QString StatusPanels::panelText(int index) const
{
    // Outside 1..panelCount this yields an empty string, and setPanelText ignores such an index.
    return index >= 1 && index <= m_labels.size() ? m_labels.at(index - 1)->text() : QString();
}

void StatusPanels::setPanelText(int index, const QString& text)
{
    if (index >= 1 && index <= m_labels.size())
        m_labels.at(index - 1)->setText(text);
}

void StatusPanels::refreshClock()
{
    const QDateTime now = stampClock();
    for (int i = 0; i < m_labels.size(); ++i) {
        if (m_kinds.at(i) == Date)
            m_labels.at(i)->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
        else if (m_kinds.at(i) == Time)
            m_labels.at(i)->setText(now.time().toString(QStringLiteral("HH:mm")));
    }
}

} // namespace shell
