// The record list alone, without a widget: the notices each change sends,
// finding records by key as positions move, and the Qt model over a list
// under Qt's model tester.
#include "platform/record_list.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <memory>

using platform::RecordList;
using platform::RecordListBase;
using platform::RecordListModel;

namespace {

struct Item {
    QVariant id;
    QString code;
};

using List = RecordList<Item>;

// A list keyed by a plain function, or by one that holds a value of its own
// (a capture), which the list keeps another way.
std::unique_ptr<List> makeList(bool keyWithCapture = false)
{
    if (!keyWithCapture)
        return std::make_unique<List>([](const Item& i) { return i.id; });
    const QVariant none;
    return std::make_unique<List>([none](const Item& i) { return i.id.isNull() ? none : i.id; });
}

QList<Item> abc()
{
    return {{1, "A"}, {2, "B"}, {3, "C"}};
}

// Every notice of a list, in the order sent.
void noteNotices(RecordListBase& list, QStringList& notes)
{
    QObject::connect(&list, &RecordListBase::aboutToReset, [&notes] { notes << "aboutToReset"; });
    QObject::connect(&list, &RecordListBase::reset, [&notes] { notes << "reset"; });
    QObject::connect(&list, &RecordListBase::aboutToInsert, [&notes](int i) { notes << QString("aboutToInsert %1").arg(i); });
    QObject::connect(&list, &RecordListBase::inserted, [&notes](int i) { notes << QString("inserted %1").arg(i); });
    QObject::connect(&list, &RecordListBase::aboutToRemove, [&notes](int i) { notes << QString("aboutToRemove %1").arg(i); });
    QObject::connect(&list, &RecordListBase::removed, [&notes](int i) { notes << QString("removed %1").arg(i); });
    QObject::connect(&list, &RecordListBase::changed, [&notes](int i) { notes << QString("changed %1").arg(i); });
}

QString codes(const List& list)
{
    QStringList out;
    for (const Item& i : list.records())
        out << i.code;
    return out.join(',');
}

} // namespace

class TestRecordList : public QObject {
    Q_OBJECT
private slots:
    // Each change sends its notice (an "about to" first where a view must
    // see the list as it was); a change that finds no record sends none.
    void changesSendTheirNotices_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QString>("after");
        QTest::newRow("read again") << "setRecords" << QStringList{"aboutToReset", "reset"} << "X";
        QTest::newRow("emptied") << "clear" << QStringList{"aboutToReset", "reset"} << "";
        QTest::newRow("added") << "append" << QStringList{"aboutToInsert 3", "inserted 3"} << "A,B,C,D";
        QTest::newRow("removed by key") << "remove 2" << QStringList{"aboutToRemove 1", "removed 1"} << "A,C";
        QTest::newRow("removed, no such key") << "remove 9" << QStringList{} << "A,B,C";
        QTest::newRow("replaced by key") << "replace 3" << QStringList{"changed 2"} << "A,B,C2";
        QTest::newRow("replaced, no such key") << "replace 9" << QStringList{} << "A,B,C";
        QTest::newRow("changed in place") << "change 0" << QStringList{"changed 0"} << "A!,B,C";
        QTest::newRow("changed, no such row") << "change 3" << QStringList{} << "A,B,C";
        QTest::newRow("shown again unchanged") << "refresh 1" << QStringList{"changed 1"} << "A,B,C";
        QTest::newRow("shown again, no such row") << "refresh 3" << QStringList{} << "A,B,C";
        QTest::newRow("shown again, before the first") << "refresh -1" << QStringList{} << "A,B,C";
        QTest::newRow("put in the middle") << "insertAt 1" << QStringList{"aboutToInsert 1", "inserted 1"} << "A,D,B,C";
        QTest::newRow("put past the end") << "insertAt 7" << QStringList{"aboutToInsert 3", "inserted 3"} << "A,B,C,D";
        QTest::newRow("two swapped") << "swap 0 2" << QStringList{"changed 0", "changed 2"} << "C,B,A";
        QTest::newRow("swapped with no such row") << "swap 0 3" << QStringList{} << "A,B,C";
    }
    void changesSendTheirNotices()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, notices);
        QFETCH(QString, after);
        auto list = makeList();
        list->setRecords(abc());
        QStringList notes;
        noteNotices(*list, notes);
        if (change == "setRecords")
            list->setRecords({{7, "X"}});
        else if (change == "clear")
            list->clear();
        else if (change == "append")
            QCOMPARE(list->append({4, "D"}), 3);
        else if (change == "remove 2")
            QVERIFY(list->remove(2));
        else if (change == "remove 9")
            QVERIFY(!list->remove(9));
        else if (change == "replace 3")
            QCOMPARE(list->replace({3, "C2"}), 2);
        else if (change == "replace 9")
            QCOMPARE(list->replace({9, "Z"}), -1);
        else if (change == "change 0")
            list->change(0, [](Item& i) { i.code += "!"; });
        else if (change == "change 3")
            list->change(3, [](Item& i) { i.code += "!"; });
        else if (change.startsWith("refresh "))
            list->refresh(change.mid(8).toInt());
        else if (change == "insertAt 1")
            QCOMPARE(list->insertAt(1, {4, "D"}), 1);
        else if (change == "insertAt 7")
            QCOMPARE(list->insertAt(7, {4, "D"}), 3);
        else if (change == "swap 0 2")
            list->swap(0, 2);
        else if (change == "swap 0 3")
            list->swap(0, 3);
        QCOMPARE(notes, notices);
        QCOMPARE(codes(*list), after);
    }

    // A view told "about to" still reads the list as it was.
    void aboutToNoticesSeeTheListAsItWas()
    {
        auto list = makeList();
        list->setRecords(abc());
        QStringList seen;
        connect(list.get(), &RecordListBase::aboutToRemove, this, [&] { seen << codes(*list); });
        connect(list.get(), &RecordListBase::aboutToInsert, this, [&] { seen << codes(*list); });
        connect(list.get(), &RecordListBase::aboutToReset, this, [&] { seen << codes(*list); });
        list->removeAt(0);
        list->append({4, "D"});
        list->setRecords({});
        QCOMPARE(seen, QStringList({"A,B,C", "B,C", "B,C,D"}));
    }

    // Records are found by key wherever they now stand: after a fill, an
    // append, a removal that moves the later ones up and a change of key.
    void recordsFoundByKeyAsPositionsMove_data()
    {
        QTest::addColumn<bool>("keyWithCapture");
        QTest::newRow("plain key function") << false;
        QTest::newRow("key function with a capture") << true;
    }
    void recordsFoundByKeyAsPositionsMove()
    {
        QFETCH(bool, keyWithCapture);
        auto list = makeList(keyWithCapture);
        // A caller's list given as it is stays the caller's.
        const QList<Item> read = abc();
        list->setRecords(read);
        QCOMPARE(read.size(), 3);
        QCOMPARE(list->keyAt(1), QVariant(2));
        QCOMPARE(list->indexOf(3), 2);
        QCOMPARE(list->indexOf(qint64(3)), 2); // an ID read as a wider number
        QCOMPARE(list->find(2)->code, QStringLiteral("B"));
        QCOMPARE(list->indexOf(QVariant()), -1);
        QCOMPARE(list->indexOf(9), -1);
        QVERIFY(!list->find(9));
        list->append({4, "D"});
        QCOMPARE(list->indexOf(4), 3);
        list->removeAt(0);
        QCOMPARE(list->indexOf(1), -1);
        QCOMPARE(list->indexOf(3), 1);
        QCOMPARE(list->indexOf(4), 2);
        list->change(0, [](Item& i) { i.id = 20; });
        QCOMPARE(list->indexOf(2), -1);
        QCOMPARE(list->indexOf(20), 0);
        QVERIFY(!list->findId(2));
        QCOMPARE(list->findId(20)->code, QStringLiteral("B"));
        QCOMPARE(list->indexWhere([](const Item& i) { return i.code == "D"; }), 2);
        list->insertAt(0, {5, "E"});
        QCOMPARE(list->indexOf(20), 1);
        QCOMPARE(list->indexOf(5), 0);
        list->swap(0, 3);
        QCOMPARE(list->indexOf(5), 3);
        QCOMPARE(list->indexOf(4), 0);
        QCOMPARE(list->findId(5)->code, QStringLiteral("E"));
        QCOMPARE(list->findId(4)->code, QStringLiteral("D"));
    }

    // A record not yet stored (null key) is listed but found by no key; of
    // two records with one key the first is found.
    void nullAndRepeatedKeys()
    {
        auto list = makeList();
        list->setRecords({{QVariant(), "new"}, {5, "first"}, {5, "second"}});
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->indexOf(QVariant()), -1);
        QCOMPARE(list->find(5)->code, QStringLiteral("first"));
        QCOMPARE(list->replace({5, "first2"}), 1);
        QCOMPARE(codes(*list), QStringLiteral("new,first2,second"));
    }

    // Keys of text and of numbers side by side: each found by its own value,
    // a number by any width, and no text by a number that reads alike.
    void textAndNumberKeys()
    {
        auto list = makeList();
        list->setRecords({{"K7", "text"}, {7, "number"}, {qint64(1) << 40, "wide"}, {"7", "digits"}});
        QCOMPARE(list->indexOf("K7"), 0);
        QCOMPARE(list->indexOf(qint64(7)), 1);
        QCOMPARE(list->indexOf(qint64(1) << 40), 2);
        QCOMPARE(list->indexOf("k7"), -1);
        QCOMPARE(list->indexOf("7"), 3);
        list->removeAt(0);
        QCOMPARE(list->indexOf("7"), 2);
        QCOMPARE(list->indexOf(7), 0);
    }

    // The model over a list passes Qt's model tester through every change,
    // and shows the list's records in its columns.
    void modelPassesTheModelTester()
    {
        auto list = makeList();
        RecordListModel<Item> model(list.get(), {{"ID", [](const Item& i) { return i.id; }},
                                                 {"代号", [](const Item& i) { return i.code; }}});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        list->setRecords(abc());
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("代号"));
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("B"));
        list->append({4, "D"});
        QCOMPARE(model.data(model.index(3, 1), Qt::DisplayRole).toString(), QStringLiteral("D"));
        list->replace({2, "B2"});
        QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("B2"));
        list->removeAt(0);
        list->removeAt(2);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("B2"));
        list->insertAt(1, {5, "E"});
        list->swap(0, 1);
        QCOMPARE(model.data(model.index(0, 1), Qt::DisplayRole).toString(), QStringLiteral("E"));
        list->clear();
        QCOMPARE(model.rowCount(), 0);
        list->setRecords(abc());
        list.reset(); // the list goes before its model
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestRecordList)
#include "tst_record_list.moc"
