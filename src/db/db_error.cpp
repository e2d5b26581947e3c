/*
 * Builds a DbError whose what() carries the description, keeping the number, the text and the
 * source beside it.
 */
#include "db/db_error.h"

namespace db {

DbError::DbError(int number, const QString& description, Source source)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description), m_source(source)
{
}

DbError::~DbError() = default;

} // namespace db
