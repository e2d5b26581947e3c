#pragma once
// Process-wide state every window reads: who is logged in (one LoginPost),
// the command line the suite handed over, and the database edition.

#include <QString>
#include <QStringList>

namespace shell {

struct LoginPost {
    QString UserCode;
    QString UserName;
    QString UserDeptCode;
    QString UserDeptName;
    QString UserPostCode;
    QString UserPostName;
    QString UserDeptCategoryCode;
    QString UserDeptCategoryName;
    QString UserPostCategoryCode;
    QString UserPostCategoryName;

    static constexpr int kFieldCount = 10;
    // The first ten fields, in hand-over order; missing fields are empty.
    static LoginPost fromFields(const QStringList& fields);
    QStringList fields() const;
    // Every field trimmed of leading and trailing blanks (shell::trimBlanks).
    LoginPost trimmed() const;
    bool operator==(const LoginPost&) const = default;
};

inline QString superUserCode()
{
    return QStringLiteral("超级用户");
}

LoginPost& currentUser();
bool isSuperUser();
// Not empty when the suite started the program.
QString& commandLineText();
QString& dbEdition();

} // namespace shell

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(shell::LoginPost, Q_RELOCATABLE_TYPE);
