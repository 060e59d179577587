#pragma once

#include "common/bloc/cubit.h"
#include "wordbook_state.h"
#include "wordbooks_cubit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Renames and removes one wordbook at a time, and follows the list holder.
class WordbookCubit : public Cubit<WordbookState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the frame and the wordbooks page")
public:
    explicit WordbookCubit(WordbooksCubit *wordbooksCubit, QObject *parent = nullptr);

    WordbooksCubit *wordbooksCubit() const { return m_wordbooksCubit; }

    Q_INVOKABLE void renameWordbook(const QString &wordbookId, const QString &newName);
    Q_INVOKABLE void removeWordbook(const QString &wordbookId);

    // Ends the subscription to the list, then closes.
    void close() override;

private:
    QCoro::Task<void> rename(QString wordbookId, QString newName);
    QCoro::Task<void> remove(QString wordbookId);
    void fail();

    QPointer<WordbooksCubit> m_wordbooksCubit;
    QMetaObject::Connection m_wordbooksCubitSubscription;
};
