/*
 * A flat list model of wordbook entries plus a set of selected word ids, which update() brings to
 * a new list with as few row signals as it can. When the model is empty, all rows are inserted at
 * once. Otherwise, if the ids kept from the old list keep their relative order, vanished runs are
 * removed from the back, new runs are inserted front to back, and rows whose entry or selection
 * changed get dataChanged. A changed order resets the model instead, and countChanged fires
 * whenever the row count moves.
 */
#include "wordbook_words_model.h"

#include <QHash>

int WordbookWordsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant WordbookWordsModel::data(const QModelIndex &index, int role) const
{
    // Rows have no children, and an out-of-range row gives an invalid QVariant instead of reading
    // past the list.
    if (index.parent().isValid() || index.row() < 0 || index.row() >= m_entries.size())
        return {};
    const WordbookWordPtr &entry = m_entries.at(index.row());
    switch (role) {
    case WordRole:
        return QVariant::fromValue(entry->word());
    case WordIdRole:
        return idOf(entry);
    case Qt::DisplayRole:
    case HeadwordRole:
        return entry->word() ? entry->word()->w() : QString();
    case SelectedRole:
        // Selection is kept by word id, so a row keeps its mark when its entry object is replaced
        // or its position shifts.
        return m_selected.contains(idOf(entry));
    default:
        return {};
    }
}

QHash<int, QByteArray> WordbookWordsModel::roleNames() const
{
    return {{WordRole, "word"}, {WordIdRole, "wordId"}, {HeadwordRole, "headword"}, {SelectedRole, "selected"}};
}

WordPtr WordbookWordsModel::wordAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries.at(row)->word() : nullptr;
}

QString WordbookWordsModel::idOf(const WordbookWordPtr &entry)
{
    // Entries lacking a word or an id all map to the empty string, so they share one id in the
    // comparison done by update().
    return entry->word() && entry->word()->id() ? *entry->word()->id() : QString();
}

void WordbookWordsModel::update(const QList<WordbookWordPtr> &entries, const QSet<QString> &selected)
{
    const int before = int(m_entries.size());
    // A first fill (the page's opening) has nothing to compare: all rows arrive at once.
    if (m_entries.isEmpty()) {
        // The selection is stored even when no rows arrive, so a later fill shows it.
        m_selected = selected;
        if (entries.isEmpty())
            return;
        beginInsertRows({}, 0, int(entries.size()) - 1);
        m_entries = entries;
        endInsertRows();
        Q_EMIT countChanged();
        return;
    }
    // Each id is read once per entry: a 5,000-word wordbook is compared id by id.
    QList<QString> newIdList;
    newIdList.reserve(entries.size());
    QHash<QString, int> newAt;
    newAt.reserve(entries.size());
    for (const auto &e : entries) {
        // With duplicate ids, newAt holds the last index for an id while newIdList keeps every
        // position.
        newAt.insert(idOf(e), int(newIdList.size()));
        newIdList.append(idOf(e));
    }
    QList<QString> oldIdList;
    oldIdList.reserve(m_entries.size());
    QSet<QString> oldIds;
    oldIds.reserve(m_entries.size());
    for (const auto &e : std::as_const(m_entries)) {
        oldIdList.append(idOf(e));
        oldIds.insert(oldIdList.constLast());
    }

    // Kept rows must stand in the same order; otherwise (a new sort order) start over.
    int lastNewIndex = -1;
    bool sameOrder = true;
    // Example: old A,B,C and new C,A gives A→1, then C→0, and 0 < 1 clears sameOrder so the model
    // resets. Old A,B,C and new A,C,D gives 0 then 1, which keeps the order.
    for (const QString &id : std::as_const(oldIdList)) {
        const auto it = newAt.constFind(id);
        if (it == newAt.cend())
            continue;
        if (*it < lastNewIndex) {
            sameOrder = false;
            break;
        }
        lastNewIndex = *it;
    }
    if (!sameOrder) {
        beginResetModel();
        m_entries = entries;
        m_selected = selected;
        endResetModel();
        if (before != m_entries.size())
            Q_EMIT countChanged();
        return;
    }

    // The old selection is kept so the insertion pass can tell which kept rows flipped their mark.
    const QSet<QString> wasSelected = m_selected;
    m_selected = selected;
    // Walking from the end, each maximal run of ids missing from the new list is removed in one
    // call, and earlier indices stay valid. oldIdList is trimmed alongside so it mirrors m_entries
    // for the next pass.
    for (int i = int(m_entries.size()) - 1; i >= 0;) {
        if (newAt.contains(oldIdList.at(i))) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !newAt.contains(oldIdList.at(first - 1)))
            --first;
        beginRemoveRows({}, first, i);
        m_entries.remove(first, i - first + 1);
        oldIdList.remove(first, i - first + 1);
        endRemoveRows();
        i = first - 1;
    }
    // After removals the kept rows stand in new-list order, so position i either already holds new
    // id i or a run of new ids goes in there. Example: old A,B,C, new A,X,Y,C: B is removed
    // leaving A,C; at i=1, C≠X, so X,Y go in as rows 1..2, and i=3 finds C in place.
    for (int i = 0; i < entries.size(); ++i) {
        const QString &id = newIdList.at(i);
        if (i < m_entries.size() && oldIdList.at(i) == id) {
            const bool selectionChanged = wasSelected.contains(id) != selected.contains(id);
            // A kept row is refreshed only when its entry differs from the new one or its
            // selection mark flipped.
            if (m_entries.at(i) != entries.at(i) || selectionChanged) {
                m_entries[i] = entries.at(i);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        int last = i;
        // The run ends at the next id the old list had, which is where a kept row sits.
        while (last + 1 < entries.size() && !oldIds.contains(newIdList.at(last + 1)))
            ++last;
        beginInsertRows({}, i, last);
        for (int k = i; k <= last; ++k) {
            m_entries.insert(k, entries.at(k));
            oldIdList.insert(k, newIdList.at(k));
        }
        endInsertRows();
        i = last;
    }
    if (before != m_entries.size())
        Q_EMIT countChanged();
}
