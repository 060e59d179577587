#pragma once

#include "features/user/wordbooks/bloc/wordbook_cubit.h"
#include "features/user/wordbooks/bloc/wordbooks_cubit.h"
#include "text_dialog_model.h"
#include "wordbook_rows_model.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The page listing the user's wordbooks. It shows the app-wide list; its own WordbookCubit serves
// the remove confirmation, the app-wide one the rename dialog.
class WordbooksPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WordbooksCubit *wordbooksCubit READ wordbooksCubit WRITE setWordbooksCubit NOTIFY changed)
    Q_PROPERTY(WordbookCubit *appWordbookCubit READ appWordbookCubit WRITE setAppWordbookCubit NOTIFY changed)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY changed)
    Q_PROPERTY(WordbookRowsModel *rows READ rows CONSTANT)
public:
    explicit WordbooksPageViewModel(QObject *parent = nullptr);
    WordbooksPageViewModel(WordbooksCubit *wordbooksCubit, WordbookCubit *appWordbookCubit, QObject *parent = nullptr);
    ~WordbooksPageViewModel() override;

    WordbooksCubit *wordbooksCubit() const { return m_wordbooksCubit; }
    void setWordbooksCubit(WordbooksCubit *cubit);
    WordbookCubit *appWordbookCubit() const { return m_appWordbookCubit; }
    void setAppWordbookCubit(WordbookCubit *cubit) { m_appWordbookCubit = cubit; }
    // The page's own, made on first use.
    WordbookCubit *wordbookCubit();

    // Only while a load runs and no wordbook is known yet.
    bool showsSpinner() const;
    WordbookRowsModel *rows() const { return m_rows; }

    // A tap on a row opens that wordbook.
    Q_INVOKABLE void openWordbook(int row);
    // A long press (or the row's "more" action): asks for the menu attached to the row.
    Q_INVOKABLE void showMenu(int row, const QRectF &anchor);
    // The menu's entries; the menu has closed before remove and stays under the rename dialog.
    Q_INVOKABLE void removeFromMenu(const QString &wordbookId);
    Q_INVOKABLE void renameFromMenu(const QString &wordbookId);
    // The create row.
    Q_INVOKABLE void createWordbook();

Q_SIGNALS:
    void changed();
    // The page shows the row menu of that wordbook at anchor (window coordinates).
    void menuRequested(const QString &wordbookId, const QRectF &anchor);
    // The page shows the name dialog.
    void textDialogRequested(TextDialogModel *dialog);
    // The keyboard goes to this row: the wordbook just created, once its dialog has closed.
    void rowFocusRequested(int row);

private:
    void refresh();
    const Wordbook *find(const QString &id) const;

    QPointer<WordbooksCubit> m_wordbooksCubit;
    QPointer<WordbookCubit> m_appWordbookCubit;
    WordbookCubit *m_wordbookCubit = nullptr;
    QMetaObject::Connection m_subscription;
    WordbookRowsModel *m_rows;
};
