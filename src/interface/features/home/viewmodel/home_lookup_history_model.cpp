/*
 * Serves the lookup history to QML: each row is a shared word entry, read through the roles word,
 * headword, posAbbr and cn. Rows come in through setWords. A language change refreshes only
 * posAbbr, the one role tied to the language.
 */
#include "home_lookup_history_model.h"

#include "i18n/s.h"

HomeLookupHistoryModel::HomeLookupHistoryModel(QObject *parent) : RowListModel<WordPtr>(parent)
{
    connect(&S::current(), &S::changed, this, [this] { allRowsChanged({PosAbbrRole}); });
}

QVariant HomeLookupHistoryModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value rather than reading out of range.
    if (!index.isValid() || index.row() >= rows().size())
        return {};
    const WordPtr &word = rows().at(index.row());
    switch (role) {
    case WordRole:
        return QVariant::fromValue(word);
    case HeadwordRole:
    // DisplayRole also gives the headword, for views that use the default role.
    case Qt::DisplayRole:
        return word->w();
    case PosAbbrRole:
        return word->firstPOSAbbr();
    case CnRole:
        return word->cn();
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeLookupHistoryModel::roleNames() const
{
    return {{WordRole, "word"}, {HeadwordRole, "headword"}, {PosAbbrRole, "posAbbr"}, {CnRole, "cn"}};
}

// Rows are matched by pointer equality, so two distinct copies of the same word are never treated
// as one row.
void HomeLookupHistoryModel::setWords(QList<WordPtr> words)
{
    // An entry replaced by its fuller copy is a new row: its texts may differ.
    setRows(std::move(words), [](const WordPtr &a, const WordPtr &b) { return a == b; },
            [](const WordPtr &, const WordPtr &) { return true; });
}
