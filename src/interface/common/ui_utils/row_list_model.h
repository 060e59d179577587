#pragma once
// A list model over a list of rows that moves to new rows with few row signals: rows equal at both
// ends stay (updated in place when their shown data differs); between them, as many rows as the
// old and the new list both have there are replaced in place, and only the rest is removed or
// inserted. Views then keep the delegates of unchanged rows, and a list whose every row changes
// (the next reply of a lookup) gives its delegates new data instead of making new ones.
#include <QAbstractListModel>
#include <QList>

#include <algorithm>

template<class Row>
class RowListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    const QList<Row> &rows() const { return m_rows; }

protected:
    // The texts of `roles` are computed anew for every row (after a language switch, say).
    void allRowsChanged(const QList<int> &roles)
    {
        if (!m_rows.isEmpty())
            Q_EMIT this->dataChanged(this->index(0), this->index(int(m_rows.size()) - 1), roles);
    }

    // `sameRow(a, b)`: b stands where a stood; `sameData(a, b)`: nothing shown differs.
    template<class SameRow, class SameData>
    void setRows(QList<Row> next, SameRow sameRow, SameData sameData)
    {
        const qsizetype oldCount = m_rows.size();
        const qsizetype newCount = next.size();
        qsizetype head = 0;
        while (head < oldCount && head < newCount && sameRow(m_rows[head], next[head]))
            ++head;
        qsizetype tail = 0;
        while (tail < oldCount - head && tail < newCount - head
               && sameRow(m_rows[oldCount - 1 - tail], next[newCount - 1 - tail]))
            ++tail;

        QList<int> updated;
        for (qsizetype i = 0; i < head; ++i) {
            if (!sameData(m_rows[i], next[i]))
                updated.append(int(i));
        }
        for (qsizetype i = 0; i < tail; ++i) {
            if (!sameData(m_rows[oldCount - 1 - i], next[newCount - 1 - i]))
                updated.append(int(newCount - 1 - i));
        }

        const qsizetype replaced = std::min(oldCount, newCount) - head - tail;
        for (qsizetype i = head; i < head + replaced; ++i)
            m_rows[i] = next[i];
        if (replaced > 0)
            Q_EMIT dataChanged(index(int(head)), index(int(head + replaced - 1)));
        const qsizetype from = head + replaced;
        const qsizetype removed = oldCount - from - tail;
        const qsizetype inserted = newCount - from - tail;
        if (removed > 0) {
            beginRemoveRows({}, int(from), int(from + removed - 1));
            m_rows.remove(from, removed);
            endRemoveRows();
        }
        if (inserted > 0) {
            beginInsertRows({}, int(from), int(from + inserted - 1));
            for (qsizetype i = 0; i < inserted; ++i)
                m_rows.insert(from + i, next[from + i]);
            endInsertRows();
        }
        for (int row : updated) {
            m_rows[row] = next[row];
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at);
        }
    }

private:
    QList<Row> m_rows;
};
