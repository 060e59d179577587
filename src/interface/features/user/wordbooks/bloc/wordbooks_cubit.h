#pragma once

#include "common/bloc/cubit.h"
#include "wordbooks_state.h"

#include <QCoro/QCoroTask>
#include <QtQml/qqmlregistration.h>

// The list of the user's wordbooks; one for the whole application. The other wordbook holders
// write back here what the service returned after their own operations.
class WordbooksCubit : public Cubit<WordbooksState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the frame")
public:
    explicit WordbooksCubit(WordbooksState initial = {}, QObject *parent = nullptr);

    // Neither waits for the service; the outcome is published.
    Q_INVOKABLE void loadWordbooks();
    Q_INVOKABLE void createWordbook(const QString &name);

    // The signed-in user changed: the list of the previous one is dropped at once (status
    // initial, no wordbooks) and, when there is a new user, the new user's list is loaded.
    // Replies to operations started before are not published.
    void switchUser(bool hasUser);
    // Counts the changes of user. A holder that hands back what a reply carried checks that the
    // count is the one of its operation's start: otherwise the reply belongs to someone else.
    quint64 userGeneration() const { return m_userGeneration; }

    // A changing request of the user of `userGeneration` ended without an answer, so the service
    // may have acted on it: the list is read again, without a loading state in between, so that
    // every screen shows (and offers) what the service holds. A failure of this read changes
    // nothing.
    void rereadAfterLostReply(quint64 userGeneration);
    // Whether a failure callback's code says that no answer came (the empty code after a caught
    // failure), rather than that the service refused.
    static bool isLostReply(const QString &code) { return code.isEmpty(); }

    // Replaces the entry with the same id; an unknown id changes nothing.
    void updateWithNewWordbook(const Wordbook &wordbook);
    void updateWithNewWordbooks(const QList<Wordbook> &wordbooks);

private:
    // Quietly: no loading state first, and a failure or an empty list changes nothing.
    QCoro::Task<void> load(bool quietly);
    QCoro::Task<void> create(QString name);
    // A reply list: published when it holds a wordbook; an empty one counts as a failure.
    void acceptList(QList<Wordbook> wordbooks);
    void fail();

    quint64 m_userGeneration = 0;
};
