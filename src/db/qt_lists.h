#pragma once
// The lists of values, texts and assignments every statement builds are
// compiled once, in qt_lists.cpp, instead of in each file that appends to
// one: their growth and insertion code is most of what a records file would
// otherwise generate beside its own.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>

#define TESSALY_LIST_OF(T, how)                                                            \
    how template struct QArrayDataPointer<T>;                                              \
    how template struct QtPrivate::QMovableArrayOps<T>;                                    \
    how template void QtPrivate::QMovableArrayOps<T>::emplace<T>(qsizetype, T&&);          \
    how template void QtPrivate::QMovableArrayOps<T>::emplace<const T&>(qsizetype, const T&); \
    how template class QList<T>;

namespace db::detail {
using Assignment = std::pair<QString, QVariant>;
} // namespace db::detail

namespace db {
// Empty lists for default arguments: a call that leaves one out names these
// instead of making, and cleaning up, an empty list of its own.
const QVariantList& noValues();
const QStringList& noNames();
} // namespace db

#ifndef TESSALY_QT_LISTS_DEFINED
TESSALY_LIST_OF(QVariant, extern)
TESSALY_LIST_OF(QString, extern)
TESSALY_LIST_OF(db::detail::Assignment, extern)
#endif
