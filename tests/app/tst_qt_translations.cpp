/*
 * Checks that installing the program's Qt translations turns a message box's standard buttons into
 * Chinese, and that a directory holding no translations leaves them in English. Each boxButtons
 * row names a button and its expected text; buttonText builds a fresh box and reads that button's
 * label. boxButtons removes and deletes its translator at the end of each row, so later rows and
 * tests start untranslated.
 */
#include "app/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Qt's own buttons read in Chinese once the program's translations are in;
// the box's own text is left as given.
class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void boxButtons_data();
    void boxButtons();
    void missingTranslationsLeaveEnglish();
};

namespace {

// All five buttons are set on the box, so any row's button exists; QMessageBox::button returns
// null for a button the box lacks.
QString buttonText(QMessageBox::StandardButton which)
{
    QMessageBox box;
    box.setIcon(QMessageBox::Question);
    box.setText(QStringLiteral("确实要删除吗?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok
                           | QMessageBox::Cancel | QMessageBox::Retry);
    // The mnemonic marker is not shown.
    return box.button(which)->text().remove(QLatin1Char('&'));
}

} // namespace

void TestQtTranslations::boxButtons_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << QMessageBox::Yes << "是(Y)";
    QTest::newRow("no") << QMessageBox::No << "否(N)";
    QTest::newRow("ok") << QMessageBox::Ok << "确定";
    QTest::newRow("cancel") << QMessageBox::Cancel << "取消";
    QTest::newRow("retry") << QMessageBox::Retry << "重试";
}

void TestQtTranslations::boxButtons()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, text);
    QTranslator* translator = app::installQtTranslations();
    QVERIFY2(translator, "qtbase_zh_CN is not installed (see scripts/setup.sh)");
    QCOMPARE(buttonText(button), text);
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

void TestQtTranslations::missingTranslationsLeaveEnglish()
{
    QTemporaryDir empty;
    // An empty directory has no translation file, so the call returns null and the Yes button
    // keeps its English text.
    QCOMPARE(app::installQtTranslations(empty.path()), nullptr);
    QCOMPARE(buttonText(QMessageBox::Yes), QStringLiteral("Yes"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
