#pragma once
// Who writes a row and when: the operator and the time, with the texts rows
// keep them as. Every stamp reads one clock, the system's unless a test
// fixes it, so a stamped write can be checked to the second.

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>

namespace shell {

struct Stamp {
    Stamp() = default;
    Stamp(QString code, QDateTime when, QString name = {})
        : operatorCode(std::move(code)), at(std::move(when)), operatorName(std::move(name))
    {
    }

    QString operatorCode;
    QDateTime at;
    QString operatorName; // for the rows that keep who made them by name

    QString time() const; // "YYYY/MM/DD HH:mm:SS"
    QString day() const;  // "YYYY-MM-DD"
    // The current user, at the clock's time.
    static Stamp now();
};

// The time stamps take: the system's, unless setStampClock set another.
QDateTime stampClock();
// Stamps read this clock from now on; an empty function restores the system's.
void setStampClock(std::function<QDateTime()> clock);

} // namespace shell
