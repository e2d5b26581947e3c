/*
 * Instantiates the list templates once, with the marker set so the header's extern declarations
 * are skipped here.
 */
#define TESSALY_QT_LISTS_DEFINED
#include "db/qt_lists.h"

TESSALY_LIST_OF(QVariant, )
TESSALY_LIST_OF(QString, )
TESSALY_LIST_OF(db::detail::Assignment, )

namespace db {

// One shared empty list per type, living for the whole program, so references to it stay valid.
const QVariantList& noValues()
{
    static const QVariantList none;
    return none;
}

const QStringList& noNames()
{
    static const QStringList none;
    return none;
}

} // namespace db
