#pragma once

#include "common/ui_utils/row_list_model.h"
#include "models/word.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class UserRepository;
class WordRepository;

struct SearchPageRow
{
    enum Kind { Translate, Result, RecentLookup };
    Kind kind = Result;
    WordPtr word;
    // The lookup record of a recent-lookup row ({"wordId", "count", "lastLookedUpAt"}).
    QVariant lookupRecord;
    // The text a translate row shows.
    QString text;
};

// The search page: what each edit of the field does, and the rows of its one list (the recent
// lookups while no search is active, otherwise the translate row and the entries found).
class SearchPageState : public RowListModel<SearchPageRow>
{
    Q_OBJECT
    QML_ELEMENT
    // The text in the field as this state knows it; the page mirrors it into the field.
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged)
    // The text as the user typed it, set after each edit has been handled.
    Q_PROPERTY(QString searchBarText READ searchBarText NOTIFY searchBarTextChanged)
    Q_PROPERTY(bool showsTranslateRow READ showsTranslateRow NOTIFY rowsRebuilt)
    Q_PROPERTY(bool showsRecentLookups READ showsRecentLookups NOTIFY rowsRebuilt)

public:
    enum Role { KindRole = Qt::UserRole + 1, WordRole, LookupRecordRole, TextRole };
    Q_ENUM(Role)

    static constexpr int kRecentLookupRecords = 20;

    explicit SearchPageState(QObject *parent = nullptr);
    SearchPageState(WordRepository &words, UserRepository &users, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString fieldText() const { return m_fieldText; }
    QString searchBarText() const { return m_searchBarText; }
    bool showsTranslateRow() const { return m_showsTranslateRow; }
    bool showsRecentLookups() const;

    // The user edited the field; `text` is its whole new text. A text beyond the bound is cut
    // (the field shows the cut text) and a toast says so.
    Q_INVOKABLE void edit(const QString &text);
    // The clear button: after the next frame the field is emptied and handled as an edit.
    Q_INVOKABLE void clear();
    // The translate row: the translation page with the text as typed.
    Q_INVOKABLE void tapTranslateRow();
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void fieldTextChanged();
    void searchBarTextChanged();
    void rowsRebuilt();

private:
    void onChanged(const QString &text);
    void setSearchBarText(const QString &text);
    void rebuild();
    QList<SearchPageRow> resultRows();
    QList<SearchPageRow> recentLookupRows();

    QPointer<WordRepository> m_words;
    QPointer<UserRepository> m_users;
    QString m_fieldText;
    QString m_searchBarText;
    bool m_showsTranslateRow = false;
};
