#define TESSALY_QT_LISTS_DEFINED
#include "db/qt_lists.h"

TESSALY_LIST_OF(QVariant, )
TESSALY_LIST_OF(QString, )
TESSALY_LIST_OF(db::detail::Assignment, )
