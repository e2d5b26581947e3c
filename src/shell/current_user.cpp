/*
 * Keeps process-wide state in function-local statics, created on first call and shared through the
 * returned references, and turns a LoginPost to and from a list of ten strings in a fixed order.
 */
#include "shell/current_user.h"

#include "shell/input_rules.h"

namespace shell {

LoginPost LoginPost::fromFields(const QStringList& f)
{
    LoginPost p;
    // This order matches fields(), so fromFields(p.fields()) == p.
    QString* fieldRefs[] = {&p.UserCode, &p.UserName, &p.UserDeptCode, &p.UserDeptName,
                        &p.UserPostCode, &p.UserPostName, &p.UserDeptCategoryCode,
                        &p.UserDeptCategoryName, &p.UserPostCategoryCode,
                        &p.UserPostCategoryName};
    // Items beyond the tenth are ignored; a shorter list leaves the remaining fields empty.
    for (int i = 0; i < kFieldCount && i < f.size(); ++i)
        *fieldRefs[i] = f.at(i);
    return p;
}

QStringList LoginPost::fields() const
{
    return {UserCode, UserName, UserDeptCode, UserDeptName, UserPostCode, UserPostName,
            UserDeptCategoryCode, UserDeptCategoryName, UserPostCategoryCode,
            UserPostCategoryName};
}

LoginPost LoginPost::trimmed() const
{
    QStringList f = fields();
    for (QString& s : f)
        s = trimBlanks(s);
    return fromFields(f);
}

LoginPost& currentUser()
{
    static LoginPost user;
    return user;
}

bool isSuperUser()
{
    // The code is compared as stored, untrimmed.
    return currentUser().UserCode == superUserCode();
}

QString& commandLineText()
{
    static QString text;
    return text;
}

QString& dbEdition()
{
    static QString edition;
    return edition;
}

} // namespace shell
