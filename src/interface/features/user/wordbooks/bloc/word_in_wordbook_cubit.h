#pragma once

#include "common/bloc/cubit.h"
#include "word_in_wordbook_state.h"
#include "wordbooks_cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>

// The word page's wordbook control: follows the app-wide list, and hands every wordbook the
// service returns after an addition or removal back to it.
class WordInWordbookCubit : public Cubit<WordInWordbookState>
{
    Q_OBJECT
public:
    WordInWordbookCubit(WordPtr word, WordbooksCubit *wordbooksCubit, QObject *parent = nullptr);

    const WordPtr &word() const { return m_word; }
    WordbooksCubit *wordbooksCubit() const { return m_wordbooksCubit; }

    QCoro::Task<void> addToWordbook(QString wordbookToId);
    QCoro::Task<void> removeFromWordbook(QString wordbookFromId);

    // Ends the subscription to the list, then closes.
    void close() override;

private:
    QCoro::Task<void> change(bool add, QString wordbookId);
    void setStatus(const QString &wordbookId, NetworkStatus status, std::optional<std::exception_ptr> error = {});

    WordPtr m_word;
    QPointer<WordbooksCubit> m_wordbooksCubit;
    QMetaObject::Connection m_wordbooksCubitSubscription;
};
