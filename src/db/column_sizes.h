#pragma once
// The sizes of the columns as the embedded schema declares them
// (src/db/schema/*.sql, which mirrors the server's sizes): text columns as
// VARCHAR(n) / NVARCHAR(n) / CHAR(n), numbers by their type. Input boxes are
// held to these, so the server never cuts or refuses a typed value.

#include <QString>

#include <optional>

namespace db {

// The characters a text column holds; 0 when the column is not sized (TEXT)
// or not in the schema.
int columnSize(const QString& table, const QString& column);

// The values a number column takes; nullopt when the column is not a number
// column of the schema. Bounds are inclusive.
struct NumberRange {
    double lowest = 0;
    double highest = 0;
    bool integral = false;
    // DECIMAL, NUMERIC, MONEY: the decimal places kept (a longer fraction is
    // rounded) and the digits before the point; -1 for the other types.
    int scale = -1;
    int wholeDigits = -1;
    // REAL and FLOAT: the bits of the significand; a whole number beyond
    // 2^bits loses units. 0 for the other types.
    int significandBits = 0;
};
std::optional<NumberRange> columnNumberRange(const QString& table, const QString& column);

// The declared type text of a column ("VARCHAR(20)", "REAL"), empty when unknown.
QString columnType(const QString& table, const QString& column);

} // namespace db
