#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Loading state and mode of a list page, and its sort order.
namespace ListPageStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ListPageState)
enum class ListPageState { initial, loading, normal, editing, failed };
Q_ENUM_NS(ListPageState)
} // namespace ListPageStateNs

namespace ListPageSortStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(ListPageSortState)
// byDate: newest entry first; byAlphabet: by headword.
enum class ListPageSortState { byDate, byAlphabet };
Q_ENUM_NS(ListPageSortState)
} // namespace ListPageSortStateNs

using ListPageState = ListPageStateNs::ListPageState;
using ListPageSortState = ListPageSortStateNs::ListPageSortState;

// "ListPageState." or "ListPageSortState." followed by the value's name.
QString toString(ListPageState value);
QString toString(ListPageSortState value);
