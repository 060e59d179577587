/*
 * Names an enum value through Qt's meta-object data, prefixed with its type. For example,
 * ListPageState::editing gives "ListPageState.editing".
 */
#include "list_page_state.h"

#include <QMetaEnum>

QString toString(ListPageState value)
{
    return QStringLiteral("ListPageState.")
           + QLatin1String(QMetaEnum::fromType<ListPageState>().valueToKey(int(value)));
}

QString toString(ListPageSortState value)
{
    return QStringLiteral("ListPageSortState.")
           + QLatin1String(QMetaEnum::fromType<ListPageSortState>().valueToKey(int(value)));
}
