#pragma once

#include "models/wordbook.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// Wordbooks as a list shows them: the wordbooks page, the word page's wordbook menu and the
// wordbook picker. Rows change one by one when a new list arrives.
class WordbookRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view models")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    // What the end of a menu row shows.
    enum class Mark { none, loading, check, plus };
    Q_ENUM(Mark)

    enum Role { WordbookIdRole = Qt::UserRole + 1, NameRole, WordCountRole, MostRecentRole, MarkRole, WordbookRole };

    struct Row
    {
        Wordbook wordbook;
        QString name; // the name shown: the wordbook's, or "Default"
        bool mostRecent = false;
        Mark mark = Mark::none;

        bool operator==(const Row &other) const
        {
            return wordbook == other.wordbook && name == other.name && mostRecent == other.mostRecent
                   && mark == other.mark && wordbook.wordCount() == other.wordbook.wordCount();
        }
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Row> &rows() const { return m_rows; }
    const Row *row(int index) const;
    // Keeps rows whose wordbook id stays, removes and inserts the others.
    void setRows(QList<Row> rows);

    // The name screens show for a wordbook.
    static QString displayName(const Wordbook &wordbook);

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};
