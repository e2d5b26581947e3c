/*
 * Reads a whole file with POSIX calls and refuses anything that fstat does not report as a regular
 * file. Any failure returns nullopt and, when the caller asks, a message for the user. A small
 * RAII Descriptor closes the descriptor on every return path, refusals included.
 */
#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Fills *error only when the caller passed a pointer, and always yields nullopt so callers can
// return its result directly.
std::optional<QByteArray> fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return std::nullopt;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    // An empty path encodes to an empty name and is refused before open is tried.
    if (name.isEmpty())
        return fail(error, QStringLiteral("没有指定文件"));
    // Opened without waiting (a FIFO's open would wait for a writer), then
    // looked at through the descriptor, so that what is read is what was
    // looked at.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return fail(error, QStringLiteral("无法读取文件“%1”：%2").arg(path, systemError(errno)));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return fail(error, QStringLiteral("无法读取文件“%1”：%2").arg(path, systemError(errno)));
    if (S_ISDIR(st.st_mode))
        return fail(error, QStringLiteral("“%1”是文件夹，不是文件").arg(path));
    if (!S_ISREG(st.st_mode))
        return fail(error, QStringLiteral("“%1”不是普通文件，不能读取").arg(path));

    QByteArray bytes;
    // The size from fstat only reserves room. The loop reads until read returns 0, so the result
    // is whatever the file holds at end of file, not st_size bytes.
    bytes.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            // A read interrupted by a signal is retried rather than reported as a failure.
            if (errno == EINTR)
                continue;
            return fail(error, QStringLiteral("无法读取文件“%1”：%2").arg(path, systemError(errno)));
        }
        bytes.append(buffer, qsizetype(n));
    }
    return bytes;
}

} // namespace platform
