/*
 * Makes a FIFO at the given path and, only when mkfifo succeeds, starts a watchdog thread that
 * frees a reader stuck opening it. The destructor stops and joins that thread, then removes the
 * FIFO it made.
 */
#include "support/trapped_fifo.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testing {

TrappedFifo::TrappedFifo(const QString& path, std::chrono::milliseconds patience) : m_path(path)
{
    const QByteArray name = QFile::encodeName(path);
    // When the path already exists mkfifo fails, no watchdog runs, and the destructor leaves the
    // file alone.
    m_created = ::mkfifo(name.constData(), 0600) == 0;
    if (!m_created)
        return;
    m_watchdog = std::thread([this, name, patience] {
        const auto step = std::chrono::milliseconds(50);
        const auto start = std::chrono::steady_clock::now();
        // Waits out `patience` in 50 ms steps, checking m_stop each step so the destructor's join
        // returns quickly.
        while (!m_stop && std::chrono::steady_clock::now() - start < patience)
            std::this_thread::sleep_for(step);
        while (!m_stop) {
            // Succeeds only while a reader has the FIFO open (or waits in open).
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(step);
        }
    });
}

TrappedFifo::~TrappedFifo()
{
    m_stop = true;
    if (m_watchdog.joinable())
        m_watchdog.join();
    if (m_created)
        ::unlink(QFile::encodeName(m_path).constData());
}

} // namespace testing
