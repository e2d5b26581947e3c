#include "platform/file_beneath.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString reasonFor(int error)
{
    if (error == ELOOP || error == ENOTDIR)
        return QStringLiteral("路径经过链接或不是文件夹");
    if (error == ENOENT)
        return QStringLiteral("文件不存在");
    return qt_error_string(error);
}

} // namespace

std::optional<QByteArray> readFileBeneath(const QString& folder, const QString& relative, QString* error)
{
    auto fail = [&](const QString& text) -> std::optional<QByteArray> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return fail(QStringLiteral("路径不在文件夹内"));

    Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return fail(reasonFor(errno));
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        Fd sub(::openat(dir.get(), QFile::encodeName(parts[i]).constData(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sub.get() < 0)
            return fail(reasonFor(errno));
        dir = std::move(sub);
    }
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    Fd file(::openat(dir.get(), QFile::encodeName(parts.last()).constData(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return fail(errno == ELOOP ? QStringLiteral("文件是链接") : reasonFor(errno));
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return fail(reasonFor(errno));
    if (!S_ISREG(info.st_mode))
        return fail(QStringLiteral("不是普通文件"));

    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(reasonFor(errno));
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

} // namespace platform
