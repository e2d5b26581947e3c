#include "shell/current_user.h"

namespace shell {

LoginPost LoginPost::fromFields(const QStringList& f)
{
    LoginPost p;
    QString* fieldRefs[] = {&p.UserCode, &p.UserName, &p.UserDeptCode, &p.UserDeptName,
                        &p.UserPostCode, &p.UserPostName, &p.UserDeptCategoryCode,
                        &p.UserDeptCategoryName, &p.UserPostCategoryCode,
                        &p.UserPostCategoryName};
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

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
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
    return currentUser().UserCode == kSuperUserCode;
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
