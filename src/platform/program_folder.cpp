#include "platform/program_folder.h"

#include "platform/settings_store.h"
#include "platform/user_warning.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace platform {

namespace {
QString g_override;
// The rejected setting the user was last told about.
QString g_reported;
}

QString programFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    const QString configured = SettingsStore::machineValue(QStringLiteral("Program"),
                                                           QStringLiteral("Folder"));
    const QString own = QCoreApplication::applicationDirPath();
    if (configured.isEmpty())
        return own;
    if (QDir::isAbsolutePath(configured))
        return QDir::cleanPath(configured);
    if (configured != g_reported) {
        g_reported = configured;
        warnUser(QStringLiteral("机器设置 Program/Folder 的值“%1”不是绝对路径，已改用程序所在的文件夹：%2")
                     .arg(configured, QDir::toNativeSeparators(own)));
    }
    return own;
}

QString programFile(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

void setProgramFolderOverride(const QString& folder)
{
    g_override = folder;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                        + QStringLiteral(".XXXXXX"));
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false; // the temporary file removes itself
    };
    if (!file.open())
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    if (::fsync(file.handle()) != 0)
        return fail(qt_error_string(errno));
    // The temporary file is private to its owner; the file it replaces is
    // read by the suite's other programs.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    file.close();
    // rename(2) replaces a link at `path` itself; QFile::rename would refuse
    // an existing target and QSaveFile writes through a link to its target.
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData())
        != 0)
        return fail(qt_error_string(errno));
    file.setAutoRemove(false);
    return true;
}

} // namespace platform
