// A list box over a record list: entries follow the list, the entry chosen
// is asked for as a record, an entry taken out while chosen leaves none
// chosen, and the list's click (shell::connectItemClick) runs for a click, a
// click on the entry already chosen and an arrow key, as for a QListWidget.
#include "platform/record_list_box.h"
#include "shell/window_kit.h"
#include "support/window_fixture.h"

#include <QListView>
#include <QTest>

using platform::RecordList;
using platform::RecordListBox;

namespace {

struct Item {
    int id = 0;
    QString code;
    QString name;
};

struct Box {
    Box()
        : list([](const Item& i) { return QVariant(i.id); }),
          box(&view, list, [](const Item& i) { return i.code + QLatin1Char(' ') + i.name; })
    {
        view.resize(200, 200);
        list.setRecords({{1, "01", "住宅"}, {2, "02", "商铺"}, {3, "03", "车位"}});
        shell::connectItemClick(&view, [this] {
            const Item* chosen = box.selected();
            clicks << (chosen ? chosen->code : QStringLiteral("-"));
        });
    }
    QStringList texts() const { return testing::itemTexts(&view); }

    QListView view;
    RecordList<Item> list;
    RecordListBox<Item> box;
    QStringList clicks;
};

} // namespace

class TestRecordListBox : public QObject {
    Q_OBJECT
private slots:
    void entriesFollowTheList()
    {
        Box b;
        QCOMPARE(b.texts(), QStringList({"01 住宅", "02 商铺", "03 车位"}));
        b.list.append({4, "10", "写字楼"});
        b.list.replace({2, "02", "商场"});
        b.list.remove(1);
        QCOMPARE(b.texts(), QStringList({"02 商场", "03 车位", "10 写字楼"}));
        b.list.clear();
        QVERIFY(b.texts().isEmpty());
        QCOMPARE(b.box.selected(), nullptr);
    }

    // A text made with a value the window holds (a capture) shows as a
    // plain function's does.
    void textWithACapture()
    {
        QListView view;
        RecordList<Item> list([](const Item& i) { return QVariant(i.id); });
        const QString between = QStringLiteral("-");
        RecordListBox<Item> box(&view, list, [between](const Item& i) { return i.code + between + i.name; });
        list.setRecords({{1, "01", "住宅"}, {2, "02", "商铺"}});
        QCOMPARE(testing::itemTexts(&view), QStringList({"01-住宅", "02-商铺"}));
        QCOMPARE(box.text(*list.at(1)), QStringLiteral("02-商铺"));
    }

    void chosenEntryIsItsRecord()
    {
        Box b;
        QCOMPARE(b.box.selectedIndex(), -1);
        b.box.select(1);
        QCOMPARE(b.box.selected()->id, 2);
        QCOMPARE(b.clicks, QStringList{"02"});
        QVERIFY(b.box.selectKey(3));
        QCOMPARE(b.box.selectedIndex(), 2);
        // A record changed in place stays chosen; one taken out before it moves it up.
        b.list.replace({3, "03", "库房"});
        b.list.remove(1);
        QCOMPARE(b.box.selectedIndex(), 1);
        QCOMPARE(b.box.selected()->name, QStringLiteral("库房"));
        QVERIFY(!b.box.selectKey(9));
        QCOMPARE(b.box.selectedIndex(), -1);
        b.box.select(0);
        b.box.select(-1);
        QCOMPARE(b.box.selected(), nullptr);
        QCOMPARE(b.clicks, QStringList({"02", "03", "02"}));
        // The list read again: the entry in the place of the one chosen is chosen anew.
        b.box.select(0);
        b.list.setRecords({{1, "01", "住宅"}, {2, "02", "商铺"}});
        b.box.select(0);
        QCOMPARE(b.clicks, QStringList({"02", "03", "02", "02", "01"}));
    }

    // The view would choose the neighbour of the entry taken out: no click runs
    // and nothing is chosen, wherever the entry was.
    void chosenEntryTakenOutLeavesNoneChosen_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }
    void chosenEntryTakenOutLeavesNoneChosen()
    {
        QFETCH(int, row);
        Box b;
        b.box.select(row);
        b.clicks.clear();
        b.list.removeAt(row);
        QCOMPARE(b.box.selectedIndex(), -1);
        QVERIFY(!b.view.currentIndex().isValid());
        QVERIFY(b.clicks.isEmpty());
        QCOMPARE(b.list.count(), 2);
    }

    void clicksAndKeysChoose()
    {
        Box b;
        testing::clickEntry(&b.view, 1);
        QCOMPARE(b.clicks, QStringList{"02"});
        // Again on the entry already chosen: no change of selection, still a click.
        testing::clickEntry(&b.view, 1);
        QCOMPARE(b.clicks, QStringList({"02", "02"}));
        testing::pressKey(&b.view, Qt::Key_Down);
        QCOMPARE(b.clicks, QStringList({"02", "02", "03"}));
        QCOMPARE(b.box.selected()->id, 3);
    }

    // Check boxes: ticked by a click on the box or the space key, kept by
    // their records while others go, gone when the list is read again.
    void ticksBelongToTheirRecords()
    {
        Box b;
        QVERIFY(!(b.view.model()->index(0, 0).flags() & Qt::ItemIsUserCheckable));
        b.box.setTickable(true);
        testing::tickEntry(&b.view, 0);
        testing::tickEntry(&b.view, 2);
        QCOMPARE(b.view.model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        testing::tickEntry(&b.view, 2);
        QVERIFY(!b.box.isTicked(2));
        b.box.select(1);
        testing::pressKey(&b.view, Qt::Key_Space);
        QCOMPARE(b.box.ticked().size(), 2);
        QCOMPARE(b.box.ticked().at(1).code, QStringLiteral("02"));
        b.list.removeAt(0);
        QCOMPARE(b.box.ticked().size(), 1);
        QVERIFY(b.box.isTicked(0));
        b.list.append({1, "01", "住宅"}); // the same key again comes back unticked
        QVERIFY(!b.box.isTicked(2));
        b.list.setRecords(b.list.records());
        QVERIFY(b.box.ticked().isEmpty());
    }
};

QTEST_MAIN(TestRecordListBox)
#include "tst_record_list_box.moc"
