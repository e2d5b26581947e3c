/*
 * Saves PNG pictures of widgets into a folder chosen by the TESSALY_SCREENSHOTS environment
 * variable, and does nothing when it is unset or "0".
 */
#include "support/screenshot.h"

#include <QDir>
#include <QTest>
#include <QWidget>

namespace testing {

QString screenshotFolder()
{
    const QString asked = qEnvironmentVariable("TESSALY_SCREENSHOTS");
    if (asked.isEmpty() || asked == QLatin1String("0"))
        return {};
    return asked == QLatin1String("1") ? QDir::temp().filePath(QStringLiteral("tessaly-screenshots")) : asked;
}

QString screenshot(QWidget* widget, const QString& name)
{
    const QString folder = screenshotFolder();
    if (folder.isEmpty() || !widget)
        return {};
    // A folder that cannot be made fails the test, and no save is tried.
    if (!QDir().mkpath(folder)) {
        QTest::qFail(qPrintable(QStringLiteral("cannot make %1").arg(folder)), __FILE__, __LINE__);
        return {};
    }
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    // A failed save fails the test, but the path is still returned.
    if (!widget->grab().save(path))
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(path)), __FILE__, __LINE__);
    return path;
}

} // namespace testing
