/*
 * Keeps (id, entry map) pairs in insertion order and shows them as a flat list model with the
 * roles entryId and entry. append and remove change one row each, so views keep the other
 * delegates, and clear resets the whole model. Lookups by id are linear scans, and countChanged
 * follows each change.
 */
#include "overlay_entry_model.h"

int OverlayEntryModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant OverlayEntryModel::data(const QModelIndex &index, int role) const
{
    // An invalid or out-of-range index gives an empty QVariant; an unknown role does the same.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const auto &row = m_rows.at(index.row());
    switch (role) {
    case EntryIdRole:
        return row.first;
    case EntryRole:
        return row.second;
    default:
        return {};
    }
}

QHash<int, QByteArray> OverlayEntryModel::roleNames() const
{
    return {{EntryIdRole, "entryId"}, {EntryRole, "entry"}};
}

void OverlayEntryModel::append(int id, QVariantMap entry)
{
    // New rows always go at the end; with 3 rows the new one is row 3.
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append({id, std::move(entry)});
    endInsertRows();
    Q_EMIT countChanged();
}

bool OverlayEntryModel::remove(int id)
{
    const int row = indexOf(id);
    // An unknown id changes nothing, emits nothing and returns false.
    if (row < 0)
        return false;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    Q_EMIT countChanged();
    return true;
}

void OverlayEntryModel::clear()
{
    // An empty model skips the reset and countChanged.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    Q_EMIT countChanged();
}

QList<int> OverlayEntryModel::ids() const
{
    QList<int> out;
    out.reserve(m_rows.size());
    for (const auto &row : m_rows)
        out.append(row.first);
    return out;
}

QVariantMap OverlayEntryModel::entry(int id) const
{
    const int row = indexOf(id);
    // An unknown id gives an empty map.
    return row < 0 ? QVariantMap{} : m_rows.at(row).second;
}

int OverlayEntryModel::indexOf(int id) const
{
    // With duplicate ids the first matching row is the one found and removed.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).first == id)
            return i;
    return -1;
}
