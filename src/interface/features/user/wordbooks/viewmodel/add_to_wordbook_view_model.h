#pragma once

#include "features/user/wordbooks/bloc/word_in_wordbook_cubit.h"
#include "text_dialog_model.h"
#include "wordbook_rows_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The word page's wordbook button and its menu of wordbooks.
class AddToWordbookViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant word READ wordVariant WRITE setWordVariant NOTIFY changed)
    Q_PROPERTY(WordbooksCubit *wordbooksCubit READ wordbooksCubit WRITE setWordbooksCubit NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool showsIcon READ showsIcon NOTIFY changed)
    Q_PROPERTY(bool checked READ checked NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(WordbookRowsModel *menuRows READ menuRows CONSTANT)
public:
    explicit AddToWordbookViewModel(QObject *parent = nullptr);
    AddToWordbookViewModel(WordPtr word, WordbooksCubit *wordbooksCubit, QObject *parent = nullptr);
    ~AddToWordbookViewModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }

    QVariant wordVariant() const { return QVariant::fromValue(m_word); }
    void setWordVariant(const QVariant &word);
    WordbooksCubit *wordbooksCubit() const { return m_wordbooksCubit; }
    void setWordbooksCubit(WordbooksCubit *cubit);
    WordInWordbookCubit *cubit() const { return m_cubit; }

    // For an entry with an id once the list has loaded; it stays while the list reloads, and goes
    // when the list is dropped with its user. Judged again whenever the page's entry changes.
    bool available() const { return m_available; }
    bool showsIcon() const;
    bool checked() const;
    QString label() const;
    WordbookRowsModel *menuRows() const { return m_menuRows; }

    // A word in no wordbook goes to the most recent one first; the menu is asked for either way.
    Q_INVOKABLE void tap(const QRectF &anchor);
    Q_INVOKABLE void tapMenuRow(int row);
    Q_INVOKABLE void createWordbook();

Q_SIGNALS:
    void changed();
    // The page shows the menu of wordbooks attached to anchor (window coordinates).
    void menuRequested(const QRectF &anchor);
    // The page shows the name dialog.
    void textDialogRequested(TextDialogModel *dialog);

private:
    void start();
    // For the entry now shown: its holder, and the list asked for when it is missing.
    void judge();
    void refresh();

    WordPtr m_word;
    QPointer<WordbooksCubit> m_wordbooksCubit;
    WordInWordbookCubit *m_cubit = nullptr;
    QMetaObject::Connection m_listSubscription;
    WordbookRowsModel *m_menuRows;
    bool m_available = false;
    bool m_started = false;
};
