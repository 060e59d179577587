#pragma once
// A list model over a list of rows that moves to new rows with few row signals: rows equal at both
// ends stay (updated in place when their shown data differs), the rows between are removed and
// inserted. Views then keep the delegates of unchanged rows.
#include <QAbstractListModel>
#include <QList>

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

        const qsizetype removed = oldCount - head - tail;
        const qsizetype inserted = newCount - head - tail;
        if (removed > 0) {
            beginRemoveRows({}, int(head), int(head + removed - 1));
            m_rows.remove(head, removed);
            endRemoveRows();
        }
        if (inserted > 0) {
            beginInsertRows({}, int(head), int(head + inserted - 1));
            for (qsizetype i = 0; i < inserted; ++i)
                m_rows.insert(head + i, next[head + i]);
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
