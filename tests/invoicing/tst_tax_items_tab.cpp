// Tab in a cell's box of the tax-control grid keeps what was typed, as Enter
// does, and leaves the grid; nothing typed is lost to a key.
#include "invoicing/tax_items_window.h"
#include "platform/flex_grid.h"
#include "support/charge_data.h"
#include "support/office_data.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace testing;
using W = invoicing::frm开票项目设置;

namespace {

// Seeds one office and one charge item, enough for grid row 1 to hold item 10 once office 01 is
// chosen.
void oneItem(TestEnv& env)
{
    addOffice(env, {"01", "翠湖花园"});
    addChargeItem(env, {.code = "10", .name = "物业管理费", .display = "物业费"});
}

} // namespace

class TestTaxItemsTab : public QObject {
    Q_OBJECT
private slots:
    // Each row names one of the three tax-control columns and text that its box accepts as it
    // stands.
    void tabKeepsTheTypedText_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::newRow("税控盘对应项目编号") << int(W::ColSkdh) << "101";
        QTest::newRow("税控盘对应项目名称") << int(W::ColSkxm) << "物业服务";
        QTest::newRow("税率") << int(W::ColRate) << "6";
    }
    void tabKeepsTheTypedText()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        WindowFixture<W> f(oneItem);
        f.w->resize(1366, 700);
        f.w->show();
        // The office must be chosen first; before that a click on the grid opens no editor.
        const int i = f.w->Combo1->findData(QStringLiteral("01"));
        QVERIFY(i >= 0);
        chooseEntry(f.w->Combo1, i);
        platform::FlexGrid* grid = f.w->MSFlexGrid1;
        clickCell(grid, 1, col);
        auto* box = qobject_cast<QLineEdit*>(grid->activeEditor());
        QVERIFY(box);
        // Clearing first means the cell can only equal typed if Tab commits what the box holds,
        // not if the old value survives.
        box->clear();
        box->insert(typed); // as typed
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets any queued handling of the Tab finish before the cell, the editor and the focus are
        // checked.
        QCoreApplication::processEvents();
        QCOMPARE(grid->textMatrix(1, col), typed);
        QVERIFY(!grid->activeEditor());
        // The focus has to have left the grid, not merely its editor.
        QVERIFY(f.w->focusWidget() != grid);
    }
};

QTEST_MAIN(TestTaxItemsTab)
#include "tst_tax_items_tab.moc"
