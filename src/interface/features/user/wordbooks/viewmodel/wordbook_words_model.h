#pragma once

#include "models/wordbook.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The words of the wordbook page. A view makes a row only when it scrolls into view; rows change
// one by one (removals and selection marks), a new order resets.
class WordbookWordsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the wordbook page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role { WordRole = Qt::UserRole + 1, WordIdRole, HeadwordRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<WordbookWordPtr> &entries, const QSet<QString> &selected);
    WordPtr wordAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    static QString idOf(const WordbookWordPtr &entry);

    QList<WordbookWordPtr> m_entries;
    QSet<QString> m_selected;
};
