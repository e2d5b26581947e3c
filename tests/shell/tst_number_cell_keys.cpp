/*
 * Checks the key handling that shell::installNumberCellKeys puts on a QLineEdit: typed keys, the
 * copy and paste shortcuts, the missing context menu, and the filter order that
 * shell::takeKeysFirst restores. Each data-driven case builds a fresh FakeUi to record the
 * messages shown, and a fresh box. It sets the starting text, sends one key click, then compares
 * the resulting text and the last message. An empty message column expects no message text.
 */
#include "shell/number_cell_keys.h"
#include "support/fake_ui.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace testing;

namespace {

// A filter installed after the number keys that takes every key for itself,
// as a grid's editor filter takes Esc.
class EveryKey : public QObject {
protected:
    // Returning true for every key press stops the key here, so only a filter checked before this
    // one can react to it.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::KeyPress; }
};

} // namespace

class TestNumberCellKeys : public QObject {
    Q_OBJECT
private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const int none = Qt::NoModifier;
        QTest::newRow("digit") << "1" << int(Qt::Key_5) << none << "15" << "";
        QTest::newRow("point") << "1" << int(Qt::Key_Period) << none << "1." << "";
        QTest::newRow("second point") << "1.2" << int(Qt::Key_Period) << none << "1.2" << "小数点已经存在";
        QTest::newRow("minus") << "" << int(Qt::Key_Minus) << none << "-" << "";
        QTest::newRow("backspace") << "12" << int(Qt::Key_Backspace) << none << "1" << "";
        QTest::newRow("letter") << "1" << int(Qt::Key_A) << none << "1" << "只能输入数字和小数点";
        QTest::newRow("blank") << "1" << int(Qt::Key_Space) << none << "1" << "只能输入数字和小数点";
        // Esc inserts no character, yet it is refused with the same message as a letter.
        QTest::newRow("Esc") << "1" << int(Qt::Key_Escape) << none << "1" << "只能输入数字和小数点";
        // A key that produces no text, such as an arrow, passes without a message and leaves the
        // text as it was.
        QTest::newRow("arrow, no character") << "12" << int(Qt::Key_Left) << none << "12" << "";
    }
    void keys()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(QString, message);
        FakeUi ui;
        QLineEdit box;
        shell::installNumberCellKeys(&box);
        box.setText(before);
        // The cursor goes to the end so a typed character is appended, e.g. "1" followed by 5
        // gives "15".
        box.setCursorPosition(before.size());
        QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box.text(), after);
        QCOMPARE(ui.lastText(), message);
    }

    void copyPasses()
    {
        FakeUi ui;
        QLineEdit box;
        shell::installNumberCellKeys(&box);
        box.setText(QStringLiteral("12.5"));
        box.selectAll();
        // The clipboard is cleared first so the compare proves that Ctrl+C copied the selection
        // and did not find old text.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
        QVERIFY(ui.messages.isEmpty());
    }

    void paste_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selected"); // the whole text selected: the paste replaces it
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("a number") << "" << false << "12.5" << "12.5" << "";
        QTest::newRow("a negative number") << "" << false << "-3" << "-3" << "";
        QTest::newRow("digits after a point") << "1." << false << "25" << "1.25" << "";
        QTest::newRow("letters") << "1" << false << "abc" << "1" << "只能输入数字和小数点";
        // A pasted value is judged as a whole. "1e5" holds a letter and "-" holds no digit, so
        // both are refused and the text stays as it was.
        QTest::newRow("exponent") << "" << false << "1e5" << "" << "只能输入数字和小数点";
        QTest::newRow("sign alone") << "" << false << "-" << "" << "只能输入数字和小数点";
        QTest::newRow("a second point") << "1.2" << false << ".5" << "1.2" << "小数点已经存在";
        // With the whole text selected the paste replaces it, so the old point no longer counts
        // and ".5" is taken.
        QTest::newRow("over the selected point") << "1.2" << true << ".5" << ".5" << "";
    }
    void paste()
    {
        QFETCH(QString, before);
        QFETCH(bool, selected);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, message);
        FakeUi ui;
        QLineEdit box;
        shell::installNumberCellKeys(&box);
        box.setText(before);
        // Selecting all makes the paste replace the text. Otherwise the cursor at the end makes it
        // append, so "1." plus "25" gives "1.25".
        if (selected)
            box.selectAll();
        else
            box.setCursorPosition(before.size());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box.text(), after);
        QCOMPARE(ui.lastText(), message);
    }

    // Pastes come through the keys alone: no context menu offers one.
    void noContextMenu()
    {
        QLineEdit box;
        shell::installNumberCellKeys(&box);
        QCOMPARE(box.contextMenuPolicy(), Qt::NoContextMenu);
    }

    // A filter installed later sees keys first, until the number keys are
    // put before it again.
    void takeKeysFirst()
    {
        FakeUi ui;
        QLineEdit box;
        shell::installNumberCellKeys(&box);
        EveryKey later;
        box.installEventFilter(&later);
        // The later filter takes Esc before the number keys see it, so no message appears.
        QTest::keyClick(&box, Qt::Key_Escape);
        QVERIFY(ui.messages.isEmpty());
        // Once the number keys are put first again they see Esc and refuse it with their message.
        shell::takeKeysFirst(&box);
        QTest::keyClick(&box, Qt::Key_Escape);
        QCOMPARE(ui.lastText(), QStringLiteral("只能输入数字和小数点"));
        // A null widget must be accepted with no effect.
        shell::takeKeysFirst(nullptr); // a grid with no editor open
    }
};

QTEST_MAIN(TestNumberCellKeys)
#include "tst_number_cell_keys.moc"
