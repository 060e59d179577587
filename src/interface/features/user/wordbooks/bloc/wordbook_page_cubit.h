#pragma once

#include "common/bloc/cubit.h"
#include "wordbook_page_state.h"
#include "wordbooks_cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class WordRepository;

// The words of one opened wordbook: loaded from the word store or, in chunks, from the service;
// sorted; selected in editing mode; moved and removed in chunks. Follows the app-wide list and
// hands every wordbook the service returns back to it.
class WordbookPageCubit : public Cubit<WordbookPageState>
{
    Q_OBJECT
public:
    // At most this many ids go into one call.
    static constexpr int kChunkSize = 800;

    WordbookPageCubit(Wordbook wordbook, WordbooksCubit *wordbooksCubit, WordRepository *words,
                      QObject *parent = nullptr);

    WordbooksCubit *wordbooksCubit() const { return m_wordbooksCubit; }

    // Completes at once while a load runs.
    QCoro::Task<void> loadWords();

    static void sortWords(QList<WordbookWordPtr> &list, ListPageSortState sortState);
    void setNewSortState(ListPageSortState sortState);

    void switchToEditMode();
    void switchToNormalMode();
    void selectWord(const Word &word);
    void unselectWord(const Word &word);
    void toggleSelectWord(const Word &word);
    void selectAllWords();
    void unselectAll();

    QCoro::Task<void> moveToWordbook(QSet<QString> wordIdsSelected, QString wordbookToId);
    QCoro::Task<void> removeFromWordbook(QSet<QString> wordIdsSelected);

    // Ends the subscription to the list, then closes. Replies that arrive later still reach the
    // word store and the list, but nothing is published here.
    void close() override;

private:
    void onList(const WordbooksState &list);
    void showLoaded(const Wordbook &loadedFrom, QList<WordbookWordPtr> loaded);
    void failWith(std::exception_ptr error, bool pageFailed);
    QCoro::Task<void> changeWords(bool move, QSet<QString> ids, QString wordbookToId);

    QPointer<WordbooksCubit> m_wordbooksCubit;
    QPointer<WordRepository> m_words;
    QMetaObject::Connection m_wordbooksCubitSubscription;
};
