/*
 * Serves wordbook rows to QML list views by role. setRows reconciles a new list against the
 * current one by wordbook id and emits remove, insert and change signals for single rows instead
 * of resetting the model, so rows that stay in the list keep their delegates. displayName falls
 * back to the localized default name for a wordbook without a name.
 */
#include "wordbook_rows_model.h"

#include "i18n/s.h"

#include <QMetaEnum>
#include <QSet>

int WordbookRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WordbookRowsModel::data(const QModelIndex &index, int role) const
{
    const Row *r = row(index.row());
    // Indexes out of range, or with a parent, give an empty value for every role.
    if (!r || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return r->name;
    case WordbookIdRole:
        return r->wordbook.id();
    case WordCountRole:
        return r->wordbook.wordCount();
    case MostRecentRole:
        return r->mostRecent;
    case MarkRole:
        // By name: QML cannot reach enumerators that begin with a lower-case letter.
        return QString::fromLatin1(QMetaEnum::fromType<Mark>().valueToKey(int(r->mark)));
    case WordbookRole:
        return QVariant::fromValue(r->wordbook);
    default:
        return {};
    }
}

QHash<int, QByteArray> WordbookRowsModel::roleNames() const
{
    return {{WordbookIdRole, "wordbookId"}, {NameRole, "name"},       {WordCountRole, "wordCount"},
            {MostRecentRole, "mostRecent"}, {MarkRole, "mark"},       {WordbookRole, "wordbook"}};
}

const WordbookRowsModel::Row *WordbookRowsModel::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? &m_rows.at(index) : nullptr;
}

void WordbookRowsModel::setRows(QList<Row> rows)
{
    // The count before the update, used to decide whether countChanged goes out.
    const int before = int(m_rows.size());
    QSet<QString> newIds;
    for (const Row &r : rows)
        newIds.insert(r.wordbook.id());
    // Walks backwards so that removing a row does not shift the indexes still to be checked.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        if (!newIds.contains(m_rows.at(i).wordbook.id())) {
            beginRemoveRows({}, i, i);
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    // For example, with old rows A, B, C and new rows C, A: the first pass removes B, leaving A,
    // C. At i=0, A is not C, so C is removed from 1 and inserted at 0, giving C, A. At i=1, A
    // matches.
    for (int i = 0; i < rows.size(); ++i) {
        if (i < m_rows.size() && m_rows.at(i).wordbook.id() == rows.at(i).wordbook.id()) {
            // Changes in name, mostRecent, mark or word count re-emit dataChanged for that one
            // row.
            if (!(m_rows.at(i) == rows.at(i))) {
                m_rows[i] = rows.at(i);
                Q_EMIT dataChanged(index(i), index(i));
            }
            continue;
        }
        // A kept row further down moves up by leaving its old place.
        for (int j = i + 1; j < m_rows.size(); ++j) {
            if (m_rows.at(j).wordbook.id() == rows.at(i).wordbook.id()) {
                beginRemoveRows({}, j, j);
                m_rows.removeAt(j);
                endRemoveRows();
                break;
            }
        }
        beginInsertRows({}, i, i);
        m_rows.insert(i, rows.at(i));
        endInsertRows();
    }
    // A reorder that keeps the same size sends no countChanged.
    if (m_rows.size() != before)
        Q_EMIT countChanged();
}

QString WordbookRowsModel::displayName(const Wordbook &wordbook)
{
    return wordbook.name().value_or(S::current().default_());
}
