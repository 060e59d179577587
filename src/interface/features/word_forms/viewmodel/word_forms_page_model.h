#pragma once

#include "form_category_list_model.h"
#include "word_form_node_list_model.h"
#include "word_form_sheet_row_model.h"
#include "word_forms_view_model.h"

#include "models/word.h"
#include "models/word_pos.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "repositories/word_repository.h"

// The state of the word forms page: the placeholder until the repository holds the forms of the
// lexeme, then the grouped tables, the conditions under them and the filter sheet. The grouping
// view model is made when the forms first arrive and kept, with its selection, while the page
// lives; it is disposed with the page.
class WordFormsPageModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(WordRepository *repository READ repository WRITE setRepository NOTIFY repositoryChanged)
    Q_PROPERTY(QVariant word READ word WRITE setWord NOTIFY argumentsChanged)
    Q_PROPERTY(QVariant wordPos READ wordPos WRITE setWordPos NOTIFY argumentsChanged)
    Q_PROPERTY(QString lex READ lex WRITE setLex NOTIFY argumentsChanged)
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool showsFilterButton READ showsFilterButton NOTIFY loadedChanged)
    Q_PROPERTY(WordFormsViewModel *viewModel READ viewModel NOTIFY loadedChanged)
    Q_PROPERTY(WordFormNodeListModel *tables READ tables CONSTANT)
    Q_PROPERTY(QString footerText READ footerText NOTIFY footerTextChanged)
    Q_PROPERTY(FormCategoryListModel *footerChips READ footerChips CONSTANT)
    Q_PROPERTY(WordFormSheetRowModel *sheetRows READ sheetRows CONSTANT)
    Q_PROPERTY(bool filterSheetOpen READ filterSheetOpen NOTIFY filterSheetOpenChanged)
public:
    explicit WordFormsPageModel(QObject *parent = nullptr);
    ~WordFormsPageModel() override;

    WordRepository *repository() const { return m_repository; }
    void setRepository(WordRepository *repository);
    QVariant word() const { return QVariant::fromValue(m_word); }
    void setWord(const QVariant &word);
    QVariant wordPos() const { return QVariant::fromValue(m_wordPos); }
    void setWordPos(const QVariant &wordPos);
    const QString &lex() const { return m_lex; }
    void setLex(const QString &lex);

    // The headword.
    QString title() const;
    bool loaded() const { return m_viewModel != nullptr; }
    // Nouns and proper nouns offer no filter.
    bool showsFilterButton() const;
    WordFormsViewModel *viewModel() const { return m_viewModel; }
    WordFormNodeListModel *tables() const { return m_tables; }
    QString footerText() const { return m_footerText; }
    FormCategoryListModel *footerChips() const { return m_footerChips; }
    WordFormSheetRowModel *sheetRows() const { return m_sheetRows; }
    bool filterSheetOpen() const { return m_filterSheetOpen; }

    // The filter button and the footer chips.
    Q_INVOKABLE void openFilterSheet();
    // The sheet reports that it was closed (tap outside, drag down, back).
    Q_INVOKABLE void closeFilterSheet();

    void classBegin() override {}
    // Each argument reads the store as it is set.
    void componentComplete() override {}

Q_SIGNALS:
    void repositoryChanged();
    void argumentsChanged();
    void loadedChanged();
    void footerTextChanged();
    void filterSheetOpenChanged();

private:
    void readRepository();
    void rebuild();

    QPointer<WordRepository> m_repository;
    QMetaObject::Connection m_repositoryConnection;
    WordPtr m_word;
    WordPosPtr m_wordPos;
    QString m_lex;
    WordFormsViewModel *m_viewModel = nullptr;
    WordFormNodeListModel *m_tables;
    FormCategoryListModel *m_footerChips;
    WordFormSheetRowModel *m_sheetRows;
    QString m_footerText;
    bool m_filterSheetOpen = false;
};
