#include "budget/budget_plan_window.h"
#include "platform/flex_grid.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QPushButton>
#include <QTest>

using namespace testing;
using Window = budget::Frm预算计划体系设置;

namespace {

struct Fixture : WindowFixture<Window> {
    explicit Fixture(const Seed& seed = demoData)
        : WindowFixture(seed, Operator("E01", QStringLiteral("财务部"), QStringLiteral("P1"), QStringLiteral("会计")))
    {
    }
};

// A tab button by its design name, and the tab it stands on.
QPushButton* tabButton(Window* w, const QString& name)
{
    for (QWidget* tab : {static_cast<QWidget*>(w->systems), static_cast<QWidget*>(w->items),
                         static_cast<QWidget*>(w->formulas), static_cast<QWidget*>(w->planPath),
                         static_cast<QWidget*>(w->adjustments)}) {
        if (auto* b = tab->findChild<QPushButton*>(name))
            return b;
    }
    return nullptr;
}

} // namespace

class TestBudgetPlanWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheSystemsTab()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("预算计划体系设置"));
        QCOMPARE(f.w->size(), QSize(652, 572));
        QCOMPARE(f.w->SSTab1->count(), 5);
        QStringList captions;
        for (int i = 0; i < f.w->SSTab1->count(); ++i)
            captions << f.w->SSTab1->tabText(i);
        QCOMPARE(captions, QStringList({"预算体系设置", "预算体系明细科目设置", "编辑公式", "计划审批路径设置",
                                        "预算调整审批路径设置"}));
        QCOMPARE(f.w->SSTab1->currentIndex(), 0);
        QCOMPARE(f.w->StatusBar2->panelCount(), 7);
        QCOMPARE(f.w->StatusBar2->panelText(1), QStringLiteral("部门"));
        QCOMPARE(f.w->StatusBar2->panelText(2), QStringLiteral(" 财务部"));
        QCOMPARE(f.w->StatusBar2->panelText(3), QStringLiteral("岗位"));
        QCOMPARE(f.w->StatusBar2->panelText(4), QStringLiteral(" 会计"));
        QVERIFY(!f.w->StatusBar2->panelText(6).isEmpty());
        QVERIFY(!f.w->StatusBar2->panelText(7).isEmpty());
        // The trailing key and flag columns are hidden, the formula and step-number boxes locked.
        const auto hidden = [](const platform::FlexGrid* g) {
            int n = 0;
            for (int c = g->cols() - 1; c >= 0 && g->colWidthTwips(c) == 0; --c)
                ++n;
            return QString::number(g->cols()) + "/" + QString::number(n);
        };
        QCOMPARE(hidden(f.w->systems->MSFlexGrid1), QStringLiteral("14/2"));
        QCOMPARE(hidden(f.w->items->MSFlexGrid2), QStringLiteral("13/2"));
        QCOMPARE(hidden(f.w->formulas->MSFlexGrid3), QStringLiteral("4/1"));
        QCOMPARE(hidden(f.w->planPath->MSFlexGrid4), QStringLiteral("9/4"));
        QCOMPARE(hidden(f.w->adjustments->MSFlexGrid5), QStringLiteral("6/3"));
        QCOMPARE(hidden(f.w->adjustments->MSFlexGrid6), QStringLiteral("10/0"));
        QVERIFY(f.w->formulas->Text4->isReadOnly());
        QVERIFY(f.w->planPath->Text5->isReadOnly());
        QVERIFY(!f.w->formulas->Command13[0]->isEnabled());
        QVERIFY(!f.w->formulas->Command31->isEnabled());
        screenshot(f.w.get(), QStringLiteral("budget_plan_window"));
    }

    void tabButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Command6 下一步") << "Command6" << 0 << 1;
        QTest::newRow("Command39 上一步") << "Command39" << 1 << 0;
        QTest::newRow("Command7 下一步") << "Command7" << 1 << 2;
        QTest::newRow("Command38 上一步") << "Command38" << 2 << 1;
        QTest::newRow("Command37 下一步") << "Command37" << 2 << 3;
        QTest::newRow("Command40 上一步") << "Command40" << 3 << 2;
        QTest::newRow("Command23 下一步 leads nowhere") << "Command23" << 3 << 3;
        QTest::newRow("Command24 上一步 leads nowhere") << "Command24" << 4 << 4;
    }
    void tabButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, to);
        Fixture f;
        f.w->SSTab1->setCurrentIndex(from);
        QPushButton* b = tabButton(f.w.get(), button);
        QVERIFY2(b, qPrintable(button));
        QCOMPARE(b->window(), f.w.get());
        QVERIFY(b->isVisibleTo(f.w->SSTab1->widget(from)));
        b->click();
        QCOMPARE(f.w->SSTab1->currentIndex(), to);
        QVERIFY(f.ui.texts().isEmpty());
    }
};

QTEST_MAIN(TestBudgetPlanWindow)
#include "tst_budget_plan_window.moc"
