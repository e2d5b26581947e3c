// Boxes bound once: each kind of box shows a record, reads it back, clears
// and tells a change; text held to its column and read as the save takes
// it; a combo keeps the value shown across a refill of its items.

#include "shell/box_bindings.h"
#include "shell/input_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <optional>

namespace {

struct Rec {
    QString code;
    QVariant name;
    QString memo;
    QVariant type;  // a combo's item data
    QString kind;   // an editable combo's text
    QVariant flag;  // three-state
    QDate date;
};

// One box of each kind, bound to Rec; GroupID holds 10 characters, Memo 200.
struct Boxes {
    QLineEdit code, name;
    QPlainTextEdit memo;
    QComboBox type, kind;
    QCheckBox flag;
    QDateEdit date;
    shell::BoxBindings<Rec> b{QStringLiteral("Group")};

    Boxes()
    {
        type.addItem(QStringLiteral("甲"), 10);
        type.addItem(QStringLiteral("乙"), 20);
        type.addItem(QStringLiteral("丙"), 30);
        kind.setEditable(true);
        kind.addItems({QStringLiteral("国企"), QStringLiteral("民营")});
        flag.setTristate(true);
        date.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        shell::allowNoDate(&date);
        b.bind(&code, &Rec::code).column(QStringLiteral("GroupID")).trim(shell::Trim::Blanks);
        b.bind(&name, &Rec::name).column(QStringLiteral("GroupID")).trim(shell::Trim::Blanks).emptyAsNull();
        b.bind(&memo, &Rec::memo).column(QStringLiteral("Memo"));
        b.bind(&type, &Rec::type);
        b.bind(&kind, &Rec::kind).column(QStringLiteral("GroupID")).emptyAsNull();
        b.bind(&flag, &Rec::flag);
        b.bind(&date, &Rec::date);
    }
    QStringList shown() const
    {
        return {code.text(), name.text(), memo.toPlainText(), type.currentText(), kind.currentText(),
                QString::number(int(flag.checkState())), date.text().trimmed()};
    }
};

const Rec kStored{QStringLiteral("G1"), QStringLiteral("一组"), QStringLiteral("第一行\n第二行"), 20,
                  QStringLiteral("集体"), true, QDate(2010, 3, 4)};

// Number boxes over each kind of number member a record holds, held to
// columns of 票据类型: 面值 and 最大额 DECIMAL(12,2), 行数 and 份数 INTEGER.
struct Numbers {
    struct Deep {
        QVariant copies;
    };
    double face = 0;
    int lines = 0;
    std::optional<double> most;
    Deep deep;
};

struct NumberBoxes {
    QLineEdit face, lines, most, copies;
    shell::BoxBindings<Numbers> b{QStringLiteral("票据类型")};

    NumberBoxes()
    {
        b.bindNumber(&face, &Numbers::face, QStringLiteral("面值"), shell::kAnyNumber, QStringLiteral("面值"), 2);
        b.bindNumber(&lines, &Numbers::lines, QStringLiteral("行数"), shell::kNotNegative, QStringLiteral("行数"));
        b.bindNumber(&most, &Numbers::most, QStringLiteral("最大额"), shell::kAnyNumber, QStringLiteral("最大额"));
        b.bindNumber(
            &copies, [](const Numbers& n) { return n.deep.copies; },
            [](Numbers& n, const QVariant& v) { n.deep.copies = v; }, QStringLiteral("份数"), shell::kNotNegative,
            QStringLiteral("份数"));
    }
    QStringList shown() const { return {face.text(), lines.text(), most.text(), copies.text()}; }
    void type(const QStringList& texts)
    {
        face.setText(texts.value(0));
        lines.setText(texts.value(1));
        most.setText(texts.value(2));
        copies.setText(texts.value(3));
    }
};

// A Numbers as "face|lines|most|copies", none and Null as "~".
QString numbersText(const Numbers& n)
{
    return QStringList{QString::number(n.face), QString::number(n.lines),
                       n.most ? QString::number(*n.most) : QStringLiteral("~"),
                       n.deep.copies.isNull() ? QStringLiteral("~") : n.deep.copies.toString()}
        .join('|');
}

void paste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

} // namespace

class TestBoxBindings : public QObject {
    Q_OBJECT
private slots:
    void showReadClear()
    {
        Boxes x;
        x.b.show(kStored);
        QCOMPARE(x.shown(), (QStringList{"G1", "一组", "第一行\n第二行", "乙", "集体", "2", "2010-03-04"}));
        QVERIFY(!x.b.changed());
        const Rec read = x.b.read();
        QCOMPARE(read.code, kStored.code);
        QCOMPARE(read.name, kStored.name);
        QCOMPARE(read.memo, kStored.memo);
        QCOMPARE(read.type.toInt(), 20);
        QCOMPARE(read.kind, kStored.kind);
        QCOMPARE(read.flag, QVariant(true));
        QCOMPARE(read.date, kStored.date);

        x.b.clear();
        QCOMPARE(x.shown(), (QStringList{"", "", "", "", "", "1", ""}));
        QVERIFY(!x.b.changed());
        QStringList nulls;
        Rec empty;
        x.b.readInto(empty, &nulls);
        // Empty as Null where declared; nothing chosen reads Null everywhere.
        QVERIFY(empty.name.isNull() && empty.type.isNull() && empty.flag.isNull() && !empty.date.isValid());
        QCOMPARE(nulls, (QStringList{"GroupID", "GroupID"})); // name and kind
        QCOMPARE(empty.code, QString());
    }

    // Each kind tells a change of the user's since it was shown.
    void changedSinceShown_data()
    {
        QTest::addColumn<QString>("box");
        for (const char* box : {"code", "memo", "type", "kind", "flag", "date"})
            QTest::newRow(box) << box;
    }
    void changedSinceShown()
    {
        QFETCH(QString, box);
        Boxes x;
        x.b.show(kStored);
        if (box == "code")
            x.code.setText("G2");
        else if (box == "memo")
            x.memo.setPlainText("改");
        else if (box == "type")
            x.type.setCurrentIndex(0);
        else if (box == "kind")
            x.kind.setEditText("民营");
        else if (box == "flag")
            x.flag.setCheckState(Qt::Unchecked);
        else
            x.date.setDate(QDate(2011, 1, 1));
        QVERIFY(x.b.changed());
        x.b.show(kStored);
        QVERIFY(!x.b.changed());
    }

    // Text is read as the save takes it: trimmed, without control
    // characters; blanks are an empty text, not Null.
    void textReadAsSaved_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("read");
        QTest::newRow("trimmed") << "  一组 " << QVariant("一组");
        QTest::newRow("blanks: empty, not Null") << "   " << QVariant("");
        QTest::newRow("empty: Null") << "" << QVariant();
        QTest::newRow("a tab from elsewhere") << "一\t组" << QVariant("一 组");
    }
    void textReadAsSaved()
    {
        QFETCH(QString, shown);
        QFETCH(QVariant, read);
        Boxes x;
        Rec r = kStored;
        r.name = shown;
        x.b.show(r);
        QCOMPARE(x.b.read().name, read);
    }

    // Held to its column: a paste that overflows is cut to the room left,
    // and a box that already shows more (stored so by another program)
    // takes none; its read is refused until it fits.
    void heldToItsColumn()
    {
        Boxes x;
        paste(&x.name, QString(11, 'y'));
        QCOMPARE(x.name.text(), QString(10, 'y'));
        x.name.clear();
        paste(&x.name, QString(10, 'y'));
        QCOMPARE(x.name.text(), QString(10, 'y'));
        Rec r = kStored;
        r.name = QString(12, 'z');
        x.b.show(r);
        x.name.setCursorPosition(0);
        paste(&x.name, QString(8750, 'y'));
        QCOMPARE(x.name.text(), QString(12, 'z'));
        // Shortening it is taken.
        x.name.end(false);
        QTest::keyClick(&x.name, Qt::Key_Backspace);
        QCOMPARE(x.name.text(), QString(11, 'z'));
        QVERIFY_THROWS_EXCEPTION(shell::InputRefused, x.b.read());
        QTest::keyClick(&x.name, Qt::Key_Backspace);
        QCOMPARE(x.b.read().name, QVariant(QString(10, 'z')));
        // Shown from its first character.
        x.b.show(r);
        QCOMPARE(x.name.cursorPosition(), 0);
    }

    // A text longer than its column (a preset, another program's value) is
    // never cut by the read: the read is refused naming the box and its
    // limit, the focus goes to the box, and nothing is read; every kind of
    // text box alike.
    void overLongTextRefusedByName_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::newRow("line edit") << "name" << "GroupID不能超过10个字符！";
        QTest::newRow("multi-line box") << "memo" << "Memo不能超过200个字符！";
        QTest::newRow("editable combo") << "kind" << "GroupID不能超过10个字符！";
        QTest::newRow("a box named its own way") << "named" << "编号不能超过10个字符！";
    }
    void overLongTextRefusedByName()
    {
        QFETCH(QString, box);
        QFETCH(QString, message);
        Boxes x;
        QLineEdit namedBox;
        shell::BoxBindings<Rec> named{QStringLiteral("Group")};
        named.bind(&namedBox, &Rec::code).column(QStringLiteral("GroupID")).named(QStringLiteral("编号"));
        x.b.show(kStored);
        QWidget* expected = nullptr;
        if (box == "name") {
            x.name.setText(QString(11, 'n'));
            expected = &x.name;
        } else if (box == "memo") {
            x.memo.setPlainText(QString(201, 'm'));
            expected = &x.memo;
        } else if (box == "kind") {
            x.kind.setEditText(QString(11, 'k'));
            expected = &x.kind;
        } else {
            namedBox.setText(QString(11, 'c'));
            expected = &namedBox;
        }
        Rec read;
        read.memo = QStringLiteral("untouched");
        try {
            (box == "named" ? named : x.b).readInto(read);
            QFAIL("read without a refusal");
        } catch (const shell::InputRefused& e) {
            QCOMPARE(e.message(), message);
            QCOMPARE(e.focus(), expected);
        }
        QCOMPARE(read.memo, QStringLiteral("untouched")); // nothing read
    }

    // A box whose column only an insert writes is neither read nor checked
    // for an update: the record keeps its value as read. An insert reads and
    // checks it. A box that says how to replace its text says so after the
    // refusal.
    void insertOnlyAndAdvisedBoxes_data()
    {
        QTest::addColumn<bool>("updating");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("update") << true << "名称不能超过10个字符！请重新选择。";
        QTest::newRow("insert") << false << "编号不能超过10个字符！";
    }
    void insertOnlyAndAdvisedBoxes()
    {
        QFETCH(bool, updating);
        QFETCH(QString, refusal);
        QLineEdit codeBox, nameBox;
        shell::BoxBindings<Rec> b{QStringLiteral("Group")};
        b.bind(&codeBox, &Rec::code).column(QStringLiteral("GroupID")).named(QStringLiteral("编号")).insertOnly();
        b.bind(&nameBox, &Rec::name)
            .column(QStringLiteral("GroupID"))
            .named(QStringLiteral("名称"))
            .whenTooLong(QStringLiteral("请重新选择。"));
        codeBox.setText(QString(11, 'c'));
        nameBox.setText(QStringLiteral("fits"));
        Rec read;
        read.code = QStringLiteral("stored");
        if (updating) {
            b.readInto(read, nullptr, true);
            QCOMPARE(read.code, QStringLiteral("stored"));
            QCOMPARE(read.name.toString(), QStringLiteral("fits"));
            nameBox.setText(QString(11, 'n'));
        }
        try {
            b.readInto(read, nullptr, updating);
            QFAIL("read without a refusal");
        } catch (const shell::InputRefused& e) {
            QCOMPARE(e.message(), refusal);
        }
        QCOMPARE(read.code, QStringLiteral("stored")); // nothing read
    }

    // The value shown stays chosen when the items are filled again, in
    // another order; missing from the new items, nothing is chosen.
    void comboKeepsItsValueAcrossARefill()
    {
        Boxes x;
        x.b.show(kStored); // 20
        x.type.clear();
        x.type.addItem(QStringLiteral("丙"), 30);
        x.type.addItem(QStringLiteral("乙"), 20);
        QCOMPARE(x.type.currentText(), QStringLiteral("乙"));
        QCOMPARE(x.b.read().type.toInt(), 20);
        x.type.removeItem(1);
        QCOMPARE(x.type.currentIndex(), -1);
        x.type.addItem(QStringLiteral("乙"), 20);
        QCOMPARE(x.type.currentText(), QStringLiteral("乙"));
        // A choice of the user's is the value kept then; a stored number
        // read back as text finds its item.
        x.type.setCurrentIndex(0); // 丙
        x.type.clear();
        x.type.addItem(QStringLiteral("甲"), 10);
        x.type.addItem(QStringLiteral("丙"), 30);
        QCOMPARE(x.type.currentText(), QStringLiteral("丙"));
        Rec r = kStored;
        r.type = QStringLiteral("10");
        x.b.show(r);
        QCOMPARE(x.type.currentText(), QStringLiteral("甲"));
        // Shown before its items are there, it is chosen when they come.
        r.type = 40;
        x.b.show(r);
        QCOMPARE(x.type.currentIndex(), -1);
        x.type.addItem(QStringLiteral("丁"), 40);
        QCOMPARE(x.type.currentText(), QStringLiteral("丁"));
    }

    // A date box that allows no date shows a Null date as none and reads it
    // back as Null; one cleared to today shows today.
    void dateMayBeNone()
    {
        Boxes x;
        Rec r = kStored;
        r.date = QDate();
        x.b.show(r);
        QCOMPARE(x.date.text().trimmed(), QString());
        QVERIFY(!x.b.read().date.isValid());
        x.date.setDate(QDate(2020, 2, 29));
        QCOMPARE(x.b.read().date, QDate(2020, 2, 29));

        QDateEdit today;
        shell::allowNoDate(&today);
        shell::BoxBindings<Rec> b;
        b.bind(&today, &Rec::date).clearsTo([] { return QDate::currentDate(); });
        b.clear();
        QCOMPARE(today.date(), QDate::currentDate());
        // Without the no-date state a Null date shows today.
        QDateEdit plain;
        shell::showDate(&plain, QVariant());
        QCOMPARE(plain.date(), QDate::currentDate());
    }

    // Any number member is shown as its column holds it and read through the
    // one number rule: a plain number's empty box reads 0, a Null one's Null.
    void numberBoxOfAnyMember_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("refused");
        QTest::newRow("numbers") << QStringList{"12.5", "8", "100", "3"} << "12.5|8|100|3" << "";
        QTest::newRow("rounded to the column") << QStringList{"12.345", "8", "0.004", "3"} << "12.35|8|0|3" << "";
        QTest::newRow("empty boxes") << QStringList{"", " ", "", ""} << "0|0|~|~" << "";
        QTest::newRow("a fraction in a whole-number column")
            << QStringList{"1", "1.5", "", ""} << "" << "行数" + QStringLiteral("必须是数字！");
        QTest::newRow("negative where none is")
            << QStringList{"1", "1", "", "-3"} << "" << shell::numberFaultMessage(shell::NumberFault::Negative,
                                                                                   QStringLiteral("份数"));
    }
    void numberBoxOfAnyMember()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, read);
        QFETCH(QString, refused);
        NumberBoxes x;
        x.type(typed);
        try {
            const QString got = numbersText(x.b.read());
            QVERIFY2(refused.isEmpty(), qPrintable(got));
            QCOMPARE(got, read);
        } catch (const shell::InputRefused& e) {
            QCOMPARE(e.message(), refused);
        }
    }

    void numberBoxShowsTheStoredNumber()
    {
        NumberBoxes x;
        Numbers stored{10, 5, std::nullopt, {QVariant(50)}};
        x.b.show(stored);
        QCOMPARE(x.shown(), (QStringList{"10.00", "5", "", "50"}));
        QVERIFY(!x.b.changed());
        QCOMPARE(numbersText(x.b.read()), QStringLiteral("10|5|~|50"));
        stored.most = 1234.5;
        stored.deep.copies = QVariant();
        x.b.show(stored);
        QCOMPARE(x.shown(), (QStringList{"10.00", "5", "1234.5", ""}));
        x.b.clear();
        QCOMPARE(x.shown(), (QStringList{"", "", "", ""}));
    }

    void threeStateFlag()
    {
        Boxes x;
        Rec r = kStored;
        r.flag = QVariant();
        x.b.show(r);
        QCOMPARE(x.flag.checkState(), Qt::PartiallyChecked);
        QVERIFY(x.b.read().flag.isNull());
        x.flag.setCheckState(Qt::Unchecked);
        QCOMPARE(x.b.read().flag, QVariant(false));
    }
};

QTEST_MAIN(TestBoxBindings)
#include "tst_box_bindings.moc"
