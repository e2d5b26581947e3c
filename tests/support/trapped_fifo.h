#pragma once
// A FIFO for tests of code that must refuse it. Code that opens it for
// reading would wait for a writer for ever; after `patience` a watchdog
// opens the write end, which lets such a reader go on (it reads nothing),
// and released() says it had to. The test then fails instead of hanging.

#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

namespace testing {

class TrappedFifo {
public:
    explicit TrappedFifo(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(3));
    ~TrappedFifo();
    TrappedFifo(const TrappedFifo&) = delete;
    TrappedFifo& operator=(const TrappedFifo&) = delete;

    QString path() const { return m_path; }
    bool created() const { return m_created; }
    bool released() const { return m_released; }

private:
    QString m_path;
    bool m_created = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_watchdog;
};

} // namespace testing
