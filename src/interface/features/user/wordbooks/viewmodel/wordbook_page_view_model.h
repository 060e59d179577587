#pragma once

#include "common/widgets/prompt.h"
#include "features/user/wordbooks/bloc/wordbook_page_cubit.h"
#include "text_dialog_model.h"
#include "wordbook_rows_model.h"
#include "wordbook_words_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class WordRepository;

// The page of one wordbook. Made by the page with the route's wordbook and the app-wide list.
class WordbookPageViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant wordbook READ wordbookVariant WRITE setWordbookVariant NOTIFY wordbookChanged)
    Q_PROPERTY(WordbooksCubit *wordbooksCubit READ wordbooksCubit WRITE setWordbooksCubit NOTIFY wordbooksCubitChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(ListPageStateNs::ListPageState pageStatus READ pageStatus NOTIFY pageStatusChanged)
    // The order and its drop-down entry change together.
    Q_PROPERTY(ListPageSortStateNs::ListPageSortState sortState READ sortState NOTIFY sortStateChanged)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY sortStateChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY showsSpinnerChanged)
    Q_PROPERTY(bool showsSearchButton READ showsSearchButton NOTIFY showsSearchButtonChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY canEditChanged)
    Q_PROPERTY(bool selectAllFilled READ selectAllFilled NOTIFY selectAllFilledChanged)
    Q_PROPERTY(bool selectAllEnabled READ selectAllEnabled NOTIFY selectAllEnabledChanged)
    // Move and remove take the same selection.
    Q_PROPERTY(bool moveEnabled READ moveEnabled NOTIFY moveEnabledChanged)
    Q_PROPERTY(bool removeEnabled READ removeEnabled NOTIFY moveEnabledChanged)
    Q_PROPERTY(WordbookWordsModel *words READ words CONSTANT)
    Q_PROPERTY(WordbookRowsModel *pickerRows READ pickerRows CONSTANT)
public:
    explicit WordbookPageViewModel(QObject *parent = nullptr);
    // Starts the first load at once.
    WordbookPageViewModel(const Wordbook &wordbook, WordbooksCubit *wordbooksCubit, WordRepository *words,
                          QObject *parent = nullptr);
    ~WordbookPageViewModel() override;

    void classBegin() override {}
    void componentComplete() override;

    QVariant wordbookVariant() const;
    void setWordbookVariant(const QVariant &wordbook);
    WordbooksCubit *wordbooksCubit() const { return m_wordbooksCubit; }
    void setWordbooksCubit(WordbooksCubit *cubit);
    WordbookPageCubit *cubit() const { return m_cubit; }

    QString title() const;
    ListPageState pageStatus() const;
    ListPageSortState sortState() const;
    // The sort drop-down's entry of the current order: 0 by time added, 1 by headword.
    int sortIndex() const { return sortState() == ListPageSortState::byAlphabet ? 1 : 0; }
    bool showsSpinner() const;
    bool showsSearchButton() const;
    bool editing() const { return pageStatus() == ListPageState::editing; }
    // "Edit" in the more menu: in normal mode with words shown.
    bool canEdit() const;
    bool selectAllFilled() const;
    bool selectAllEnabled() const;
    bool moveEnabled() const;
    bool removeEnabled() const { return moveEnabled(); }
    WordbookWordsModel *words() const { return m_words; }
    // The wordbooks the picker offers: all but this one.
    WordbookRowsModel *pickerRows() const { return m_pickerRows; }

    // An entry of the sort drop-down; anything but by headword (an empty choice too) is by time.
    Q_INVOKABLE void chooseSort(int index);
    // The more menu.
    Q_INVOKABLE void exportWordbook();
    Q_INVOKABLE void edit();
    // Rows. A tap in editing mode selects; in normal mode the row opens the word page itself.
    Q_INVOKABLE void tapWord(int row);
    // Asks for the word menu attached to the row, in normal mode only. Its entries close it first.
    Q_INVOKABLE void showWordMenu(int row, const QRectF &anchor);
    Q_INVOKABLE void removeWordFromMenu(const QString &wordId);
    Q_INVOKABLE void multiSelectFromMenu();
    // The editing bar.
    Q_INVOKABLE void tapSelectAll();
    // Asks for the picker of the wordbook to move the selection to; a pick closes it first.
    Q_INVOKABLE void showPicker(const QRectF &anchor);
    Q_INVOKABLE void pickWordbook(int row);
    Q_INVOKABLE void createWordbookFromPicker();
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void exitEditing();
    Q_INVOKABLE void searchWords();

Q_SIGNALS:
    void wordbookChanged();
    void wordbooksCubitChanged();
    void titleChanged();
    void pageStatusChanged();
    void sortStateChanged();
    void showsSpinnerChanged();
    void showsSearchButtonChanged();
    void editingChanged();
    void canEditChanged();
    void selectAllFilledChanged();
    void selectAllEnabledChanged();
    void moveEnabledChanged();
    // The page shows, attached to anchor (window coordinates), the menu of a word or the picker.
    void wordMenuRequested(const QString &wordId, const QRectF &anchor);
    void pickerRequested(const QRectF &anchor);
    // The page shows the name dialog.
    void textDialogRequested(TextDialogModel *dialog);
    // The wordbook left the list (a forced sign-out, another user): whatever the page opened for
    // it closes, since none of it can act on the wordbook any more. The page closes the menus it
    // opened; the prompts and dialogs the view model opened are closed already.
    void dialogsClosed();

private:
    void start();
    void refresh();
    // What the properties showed when last published; each signal goes out only on a change.
    struct Shown
    {
        QString title;
        ListPageState pageStatus = ListPageState::initial;
        ListPageSortState sortState = ListPageSortState::byDate;
        bool showsSpinner = true;
        bool showsSearchButton = false;
        bool canEdit = false;
        bool selectAllFilled = false;
        bool selectAllEnabled = false;
        bool moveEnabled = false;
    };
    Shown shown() const;
    void publish();
    void confirmRemove(QSet<QString> ids);
    void keepOpen(PromptModel *prompt);
    void closeDialogs();

    Wordbook m_wordbook;
    QPointer<WordbooksCubit> m_wordbooksCubit;
    QPointer<WordRepository> m_wordRepository;
    WordbookPageCubit *m_cubit = nullptr;
    WordbookWordsModel *m_words;
    WordbookRowsModel *m_pickerRows;
    // The selection the picker was last built from, which a confirmed move takes.
    QSet<QString> m_pickerSelection;
    Shown m_shown;
    QMetaObject::Connection m_listSubscription;
    // What the view model opened for the wordbook, and whether the page still has one.
    QList<QPointer<PromptModel>> m_prompts;
    QList<QPointer<TextDialogModel>> m_textDialogs;
    bool m_hasWordbook = true;
};
