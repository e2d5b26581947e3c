// The editor controller alone, over a small table and a record grid: the
// checks in order with their focus, a save of the record shown whatever row
// is current, a stale update and a duplicate insert, the refill after a write.
#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace testing;
using shell::EditMode;

namespace {

struct Item {
    qint64 id = 0;
    QString code;
    QString name;
};

const QString kTable = QStringLiteral("kit_items");

QList<Item> items()
{
    return db::readAll(QStringLiteral("SELECT [ID], [code], [name] FROM [kit_items] ORDER BY [code]"), {},
                       [](const db::Row& r) {
                           return Item{r.integer(QStringLiteral("ID")), r.text(QStringLiteral("code")),
                                       r.text(QStringLiteral("name"))};
                       });
}

Item insertItem(const Item& e)
{
    Item out = e;
    db::guardedTransaction([&] {
        out.id = db::insert(kTable, {QStringLiteral("code"), QStringLiteral("name")}, {e.code, e.name});
    });
    return out;
}

Item updateItem(const Item& e, const Item& asRead)
{
    db::AsRead a;
    a.text(QStringLiteral("code"), asRead.code).text(QStringLiteral("name"), asRead.name);
    db::updateAsRead(kTable, {QStringLiteral("code"), QStringLiteral("name")}, {e.code, e.name},
                     QStringLiteral("[ID] = ?"), {asRead.id}, a);
    Item out = e;
    out.id = asRead.id;
    return out;
}

void removeItem(const Item& asRead)
{
    db::AsRead a;
    a.text(QStringLiteral("code"), asRead.code).text(QStringLiteral("name"), asRead.name);
    db::deleteAsRead(kTable, QStringLiteral("[ID] = ?"), {asRead.id}, a);
}

void seed(TestEnv& env)
{
    env.exec(QStringLiteral("CREATE TABLE [kit_items] ([ID] INTEGER PRIMARY KEY, [code] TEXT NOT NULL UNIQUE, "
                            "[name] TEXT NOT NULL)"));
    for (const char* code : {"01", "02", "03"})
        env.exec(QStringLiteral("INSERT INTO [kit_items] ([code], [name]) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("名") + QString::fromLatin1(code)});
}

// A window with a grid, two boxes and the mode button.
struct Editor : DataFixture {
    Editor() : DataFixture(seed), records(grid(), [](const Item& i) { return QVariant(i.id); }), editor(shell::WindowBoxes{})
    {
        m_grid->setFormatString(QStringLiteral("<序|<代号|<名称"));
        records.numberColumn(0)
            .column(1, [](const Item& i) { return i.code; })
            .column(2, [](const Item& i) { return i.name; });
        editor.bindGrid(&records);
        editor.setModeButton(&modeButton);
        editor.show = [this](const Item& i) {
            code.setText(i.code);
            name.setText(i.name);
        };
        editor.clear = [this] {
            code.clear();
            name.clear();
        };
        editor.setChecks({{[this] { return !code.text().isEmpty(); }, QStringLiteral("请输入代号"), &code},
                          {[this] { return !name.text().isEmpty(); }, QStringLiteral("请输入名称"), &name}});
        editor.read = [this] { return std::optional<Item>(Item{0, code.text(), name.text()}); };
        editor.insert = insertItem;
        editor.update = updateItem;
        editor.remove = removeItem;
        editor.deleteQuestion = [](const Item& i) { return QStringLiteral("删除") + i.code + QStringLiteral("?"); };
        editor.duplicate = shell::duplicateMessage(QStringLiteral("代号重复"));
        editor.readAgainOnConflict = [this] { records.setRecords(items()); };
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{m_grid, &code, &name, &modeButton})
            layout->addWidget(w);
        window.resize(400, 400);
        records.setRecords(items());
        editor.showRow(1);
    }
    platform::FlexGrid* grid()
    {
        m_grid = new platform::FlexGrid;
        return m_grid;
    }
    QStringList stored()
    {
        QStringList out;
        for (const Item& i : items())
            out << i.code + QLatin1Char('|') + i.name;
        return out;
    }

    QWidget window;
    platform::FlexGrid* m_grid = nullptr;
    QLineEdit code;
    QLineEdit name;
    QPushButton modeButton;
    platform::RecordGrid<Item> records;
    shell::EditorController<Item> editor;
};

} // namespace

class TestEditorController : public QObject {
    Q_OBJECT
private slots:
    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both empty: the first check") << "" << "" << "请输入代号" << "code";
        QTest::newRow("name empty") << "09" << "" << "请输入名称" << "name";
    }
    void checksRunInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Editor e;
        e.code.setObjectName(QStringLiteral("code"));
        e.name.setObjectName(QStringLiteral("name"));
        e.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&e.window));
        const QStringList before = e.stored();
        e.editor.startAdd();
        e.code.setText(code);
        e.name.setText(name);
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(e.stored(), before);
        QVERIFY(e.editor.adding());
    }

    void saveWritesTheRecordShownWhateverRowIsCurrent()
    {
        Editor e;
        e.records.selectRow(3); // the keyboard moved on
        e.name.setText(QStringLiteral("名01改"));
        QVERIFY(e.editor.save());
        QCOMPARE(e.stored(), (QStringList{"01|名01改", "02|名02", "03|名03"}));
        QCOMPARE(e.records.currentRow(), 1); // the record shown is selected again
        QCOMPARE(e.m_grid->textMatrix(1, 2), QStringLiteral("名01改"));
        QCOMPARE(e.editor.shown()->name, QStringLiteral("名01改"));
    }

    void modeFollowsAddAndSave()
    {
        Editor e;
        QCOMPARE(e.modeButton.text(), QStringLiteral("新增"));
        e.editor.toggleAdd();
        QCOMPARE(e.modeButton.text(), QStringLiteral("取消新增"));
        QVERIFY(e.code.text().isEmpty());
        e.records.selectRow(2);
        e.code.setText(QStringLiteral("04"));
        e.name.setText(QStringLiteral("名04"));
        QVERIFY(e.editor.save());
        QCOMPARE(e.modeButton.text(), QStringLiteral("新增"));
        QCOMPARE(e.stored(), (QStringList{"01|名01", "02|名02", "03|名03", "04|名04"}));
        QCOMPARE(gridRows(e.m_grid).last(), QStringLiteral("4|04|名04"));
        QCOMPARE(gridRows(e.m_grid).value(1), QStringLiteral("2|02|名02"));
        QCOMPARE(e.records.currentRow(), 4);
    }

    void staleUpdateShowsTheBoxAndTheRecordAsItNowStands()
    {
        Editor e;
        e.exec(QStringLiteral("UPDATE [kit_items] SET [name] = '别人改的' WHERE [code] = '01'"));
        e.name.setText(QStringLiteral("我改的"));
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        QCOMPARE(e.stored().first(), QStringLiteral("01|别人改的"));
        QCOMPARE(e.name.text(), QStringLiteral("别人改的"));
        QCOMPARE(e.editor.shown()->name, QStringLiteral("别人改的"));
    }

    void staleDeleteOfARecordGoneShowsNone()
    {
        Editor e;
        e.exec(QStringLiteral("DELETE FROM [kit_items] WHERE [code] = '01'"));
        e.ui.answers << platform::Answer::Yes;
        QVERIFY(!e.editor.removeShown());
        QCOMPARE(e.ui.texts(), (QStringList{"删除01?", "该记录已被其他用户修改或删除，请刷新后重试。"}));
        QVERIFY(!e.editor.hasShown());
        QCOMPARE(e.records.count(), 2);
    }

    void duplicateInsertShowsTheWindowsMessage()
    {
        Editor e;
        e.editor.startAdd();
        e.code.setText(QStringLiteral("02"));
        e.name.setText(QStringLiteral("又一个"));
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{"代号重复"});
        QVERIFY(e.editor.adding());
        QCOMPARE(e.stored().size(), 3);
    }

    void deleteTakesTheShownRecordAndShowsTheNext()
    {
        Editor e;
        e.editor.showRow(2);
        e.records.selectRow(3);
        e.ui.answers << platform::Answer::No << platform::Answer::Yes;
        QVERIFY(!e.editor.removeShown());
        QCOMPARE(e.stored().size(), 3);
        QVERIFY(e.editor.removeShown());
        QCOMPARE(e.ui.texts(), (QStringList{"删除02?", "删除02?"}));
        QCOMPARE(e.stored(), (QStringList{"01|名01", "03|名03"}));
        QCOMPARE(gridRows(e.m_grid), (QStringList{"1|01|名01", "2|03|名03"}));
        QCOMPARE(e.editor.shown()->code, QStringLiteral("03"));
        QCOMPARE(e.code.text(), QStringLiteral("03"));
    }

    void deletingTheLastRecordGoesToAdd()
    {
        Editor e;
        e.exec(QStringLiteral("DELETE FROM [kit_items] WHERE [code] <> '01'"));
        e.records.setRecords(items());
        e.editor.showRow(1);
        QVERIFY(e.editor.removeShown());
        QVERIFY(e.editor.adding());
        QCOMPARE(e.modeButton.text(), QStringLiteral("取消新增"));
        QCOMPARE(e.records.count(), 0);
    }
};

QTEST_MAIN(TestEditorController)
#include "tst_editor_controller.moc"
