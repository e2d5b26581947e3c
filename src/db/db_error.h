#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// A failed database operation: the driver's number (or -1) and its text.
// Handlers catch it and show their window's error box, which says it in the
// user's words (db/error_text.h) with the driver's text as the detail.
class DbError : public std::runtime_error {
public:
    // Whose words the description is: Login is the driver's of a
    // connection that failed to open.
    enum class Source { Program, Driver, Login };

    DbError(int number, const QString& description, Source source = Source::Program);
    // Compiled once with the class's type information, not in every file
    // that throws or catches one.
    ~DbError() override;
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // The driver's (or server's) own words, untranslated: shown only as a
    // detail beneath a sentence of the program's.
    bool fromDriver() const { return m_source != Source::Program; }
    bool atLogin() const { return m_source == Source::Login; }

private:
    int m_number;
    QString m_description;
    Source m_source;
};

} // namespace db
