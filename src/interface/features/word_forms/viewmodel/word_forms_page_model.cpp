/*
 * Drives the word forms page from its arguments and a repository. setRepository, setWordPos and
 * setLex each store their value and call readRepository, which waits until a repository, a part of
 * speech and a non-empty lex are all present and the repository's map holds forms for the lex. The
 * first successful read creates the WordFormsViewModel and emits loadedChanged; later reads only
 * swap the forms. Each changed signal of the view model runs rebuild, which refills the tables,
 * the footer text, the footer chips and the sheet rows.
 */
#include "word_forms_page_model.h"

#include "i18n/s.h"
#include "repositories/word_repository.h"

WordFormsPageModel::WordFormsPageModel(QObject *parent)
    : QObject(parent), m_tables(new WordFormNodeListModel(this)), m_footerChips(new FormCategoryListModel(this)),
      m_sheetRows(new WordFormSheetRowModel(this))
{
}

WordFormsPageModel::~WordFormsPageModel()
{
    // Disposing first keeps any later notify of the view model from reaching rebuild while the
    // page's child objects are torn down.
    if (m_viewModel)
        m_viewModel->dispose();
}

void WordFormsPageModel::setRepository(WordRepository *repository)
{
    if (m_repository == repository)
        return;
    // Drops the lambda bound to the previous repository; with no earlier connection this does
    // nothing.
    QObject::disconnect(m_repositoryConnection);
    m_repository = repository;
    if (repository)
        m_repositoryConnection = connect(repository, &WordRepository::wordFormsChanged, this,
                                         [this](const QString &lex) {
                                             // m_lex is read when the signal fires, so after a
                                             // setLex only changes to the new lexeme reload.
                                             if (lex == m_lex)
                                                 readRepository();
                                         });
    Q_EMIT repositoryChanged();
    readRepository();
}

void WordFormsPageModel::setWord(const QVariant &word)
{
    // Anything but an entry leaves the page without a title; the route refuses such arguments.
    m_word = word.value<WordPtr>();
    Q_EMIT argumentsChanged();
}

void WordFormsPageModel::setWordPos(const QVariant &wordPos)
{
    m_wordPos = wordPos.value<WordPosPtr>();
    Q_EMIT argumentsChanged();
    // There is no equality check here, so setting the same part of speech again still rereads the
    // store.
    readRepository();
}

void WordFormsPageModel::setLex(const QString &lex)
{
    if (m_lex == lex)
        return;
    m_lex = lex;
    Q_EMIT argumentsChanged();
    readRepository();
}

QString WordFormsPageModel::title() const
{
    return m_word ? m_word->w() : QString();
}

bool WordFormsPageModel::showsFilterButton() const
{
    if (!loaded() || !m_wordPos)
        return false;
    return m_wordPos->pos() != POS::NOUN && m_wordPos->pos() != POS::PROPN;
}

void WordFormsPageModel::readRepository()
{
    // Until the page has all its arguments, whatever the order QML sets them in. Forms already in
    // the store are taken while the page is still being made, so the placeholder is never built.
    if (!m_repository || !m_wordPos || m_lex.isEmpty())
        return;
    // A null result means the map has no entry for the lex; the page stays on its placeholder
    // until wordFormsChanged for this lex arrives.
    const QList<WordForm> *forms = m_repository->wordFormMap().find(m_lex);
    if (!forms)
        return;
    if (!m_viewModel) {
        // A missing formLex gives an empty text, which matches no marker, so the view model gets
        // no sections and lists the forms flat.
        m_viewModel = new WordFormsViewModel(m_wordPos->formLex().value_or(QString()), this);
        // The connection and the sheet sections come before setForms, so its first notification
        // already builds tables and rows.
        connect(m_viewModel, &WordFormsViewModel::changed, this, &WordFormsPageModel::rebuild);
        m_sheetRows->setSections(m_viewModel->filterSections());
        m_viewModel->setForms(*forms);
        // loadedChanged follows setForms, so when QML sees loaded the tables are already filled.
        Q_EMIT loadedChanged();
        return;
    }
    // The view model and its selection are kept; only the forms are replaced, which notifies and
    // rebuilds.
    m_viewModel->setForms(*forms);
}

void WordFormsPageModel::rebuild()
{
    const QList<WordForm> &forms = m_viewModel->forms();
    // Counts do not depend on the selection; recounting here keeps them current whatever started
    // the rebuild.
    m_viewModel->groupFormItems(forms);
    m_tables->setNodes(m_viewModel->groupAndFilterItems(forms));

    const QList<FormCategory *> single = m_viewModel->singleFilterCategories();
    // Comparing before assigning keeps footerTextChanged from firing on every rebuild.
    const QString footer = single.isEmpty() ? QString() : S::current().above_wordforms_also_match_conditions();
    if (footer != m_footerText) {
        m_footerText = footer;
        Q_EMIT footerTextChanged();
    }
    const auto isSelected = [this](const FormCategory &category) {
        // A category without a section is never reported as selected.
        return category.section() && m_viewModel->isSelected(category.section()->key(), category.value());
    };
    m_footerChips->setCategories(single, isSelected);
    m_sheetRows->refresh(isSelected);
}

void WordFormsPageModel::openFilterSheet()
{
    // Before loading there is no view model to filter, so the sheet stays closed.
    if (m_filterSheetOpen || !loaded())
        return;
    m_filterSheetOpen = true;
    Q_EMIT filterSheetOpenChanged();
}

void WordFormsPageModel::closeFilterSheet()
{
    if (!m_filterSheetOpen)
        return;
    m_filterSheetOpen = false;
    Q_EMIT filterSheetOpenChanged();
}
