#pragma once
// What the login reads from the organisation tables.

#include "shell/current_user.h"

#include <QList>
#include <QString>

namespace app {

struct PostChoice {
    shell::LoginPost post;   // UserCode is the employee number as typed
    bool main = false;
    // Department name, blank, post name and "(主要)" or "(兼职)".
    QString listText() const;
};

class LoginRecords {
public:
    // The employee number as typed, the password trimmed of blanks.
    static bool passwordMatches(const QString& userCode, const QString& password);
    // The posts the employee holds now, for an employee who has not left.
    static QList<PostChoice> currentPosts(const QString& userCode);
    // The suite's hand-over names an employee who has not left and holds the
    // named post, in the named department, today.
    static bool handOverHolds(const shell::LoginPost& post);
};

// The built-in super user's login, from the machine-wide settings
// (section "SuperUser", keys "Name" and "Password").
QString superUserName();
QString superUserPassword();
// Exact, case-sensitive comparison without trimming.
bool isSuperUserLogin(const QString& name, const QString& password);

} // namespace app

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(app::PostChoice, Q_RELOCATABLE_TYPE);
