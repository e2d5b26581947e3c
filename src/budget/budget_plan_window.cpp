/*
 * Builds the budget plan window and ties its five tab panels together. The constructor joins each
 * panel to the window's shared system context. Some panels also get the shared data object or item
 * set. It then wires the tab buttons that step between neighbouring tabs. onLoad centres the
 * window, loads each panel and returns to the first tab.
 */
#include "budget/budget_plan_window.h"

#include "budget/budget_plan_kit.h"
#include "shell/window_kit.h"

#include <QPushButton>

namespace budget {

Frm预算计划体系设置::Frm预算计划体系设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());

    // Every panel joins the same m_system, so a system chosen on the first tab is the one the
    // others show. The items and formulas tabs also share m_items.
    systems->join(this, m_system, m_data);
    items->join(this, m_system, m_data, m_items);
    formulas->join(this, m_system, m_items);
    // The formulas tab moves through items by three callbacks on the items tab: its rows, its
    // current row, and choosing a row there.
    formulas->navigateWith({[this] { return items->itemRows(); }, [this] { return items->currentItemRow(); },
                            [this](int row) { items->chooseRow(row); }});
    planPath->join(this, m_system);
    adjustments->join(this, m_system);

    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    QList<shell::StatusPanels::Panel> panels = shell::StatusPanels::departmentPostDateTime(true);
    // The window's title in panel 5, shown whole.
    panels[4].text = windowTitle();
    StatusBar2->setPanels(panels);

    // The tab buttons live on the tabs; 下一步 on the fourth tab and 上一步 on
    // the fifth lead nowhere.
    shell::onClick(systems->Command6, this, [this] { Command6_Click(); });
    shell::onClick(items->Command39, this, [this] { Command39_Click(); });
    shell::onClick(items->Command7, this, [this] { Command7_Click(); });
    shell::onClick(formulas->Command38, this, [this] { Command38_Click(); });
    shell::onClick(formulas->Command37, this, [this] { Command37_Click(); });
    shell::onClick(planPath->Command40, this, [this] { Command40_Click(); });
}

void Frm预算计划体系设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    systems->load();
    items->load();
    planPath->load();
    StatusBar2->showUserDepartmentAndPost();
    formulas->load();
    adjustments->load();
    // Ends on the first tab, whatever tab the panel loads left showing.
    SSTab1->setCurrentIndex(0);
}

void Frm预算计划体系设置::Command6_Click()
{
    SSTab1->setCurrentIndex(1);
}

void Frm预算计划体系设置::Command39_Click()
{
    SSTab1->setCurrentIndex(0);
}

void Frm预算计划体系设置::Command7_Click()
{
    SSTab1->setCurrentIndex(2);
}

void Frm预算计划体系设置::Command38_Click()
{
    SSTab1->setCurrentIndex(1);
}

void Frm预算计划体系设置::Command37_Click()
{
    SSTab1->setCurrentIndex(3);
}

void Frm预算计划体系设置::Command40_Click()
{
    SSTab1->setCurrentIndex(2);
}

} // namespace budget
