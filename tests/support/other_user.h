#pragma once
// A second user on the same embedded database: its own connection to the
// test database file, writing between the reads and the saves of the
// program's shared connection.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

namespace testing {

class OtherUser {
public:
    explicit OtherUser(const QString& databaseFile);
    ~OtherUser();
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    // Runs a statement with bound values; fails the test on error.
    void exec(const QString& sql, const QVariantList& params = {});
    // Runs a statement; false when the database refused it.
    bool tryExec(const QString& sql, const QVariantList& params = {});

    // Runs the statement once, the moment the program's shared connection
    // next starts a statement that begins with `when`: with "BEGIN
    // IMMEDIATE", after a window's own checks and before the guarded write.
    void execWhenProgramStarts(const QString& when, const QString& sql, const QVariantList& params = {});
    // True once that statement ran.
    bool interposed() const;

    struct Interposer;

private:
    void stopInterposing();

    QString m_name;
    QString m_lastError;
    std::unique_ptr<Interposer> m_interposer;
};

} // namespace testing
