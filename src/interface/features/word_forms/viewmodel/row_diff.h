#pragma once

#include <QHash>
#include <QList>

// Turns the rows of `oldKeys` into those of `newKeys` one row at a time, keeping the rows whose key
// stays. Both lists hold each key at most once; rows that keep their key keep their relative order
// (a key met out of order is removed and inserted again).
//   remove(row): the old row at `row` goes.
//   insert(row, newIndex): newKeys[newIndex] comes in at `row`.
//   keep(row, newIndex): the row at `row` stays as newKeys[newIndex].
template <class Key, class Remove, class Insert, class Keep>
void diffRows(const QList<Key> &oldKeys, const QList<Key> &newKeys, Remove remove, Insert insert, Keep keep)
{
    QHash<Key, qsizetype> newIndex;
    for (qsizetype j = 0; j < newKeys.size(); ++j)
        newIndex.insert(newKeys[j], j);
    qsizetype row = 0; // position in the model as it is being changed
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < oldKeys.size() || j < newKeys.size()) {
        if (i == oldKeys.size()) {
            insert(int(row++), int(j++));
        } else if (j == newKeys.size()) {
            remove(int(row));
            ++i;
        } else if (oldKeys[i] == newKeys[j]) {
            keep(int(row++), int(j++));
            ++i;
        } else if (newIndex.value(oldKeys[i], -1) < j) {
            // Gone, or already passed in the new order.
            remove(int(row));
            ++i;
        } else {
            insert(int(row++), int(j++));
        }
    }
}
