#pragma once

#include "models/form_category.h"
#include "models/form_category_filter_section.h"
#include "models/word_form.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>
#include <vector>

// Groups, filters and counts the inflected forms of one lexeme by the filter sections of its kind
// (verb, adjective or noun), and holds the user's selection per section.
class WordFormsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word forms page")
public:
    // A node of the grouped list: a form, or a group of nodes under the heading of a category.
    struct FormNode
    {
        std::optional<WordForm> form;
        FormCategory *category = nullptr;
        std::vector<FormNode> items;
        // A form's place in the forms list, which tells equal forms apart.
        int formIndex = -1;

        bool isGroup() const { return category != nullptr; }
    };

    // Section key → selected values, both in insertion order. No set is ever empty.
    using SelectedFilterTags = QList<std::pair<QString, QStringList>>;

    // formLex is the whole text of the part of speech; its first marker ("__Verb", "__Adj", "__Subs")
    // decides the sections and the default selection.
    explicit WordFormsViewModel(const QString &formLex, QObject *parent = nullptr);

    const SelectedFilterTags &selectedFilterTags() const { return m_selectedFilterTags; }
    const QList<FormCategoryFilterSection *> &filterSections() const { return m_filterSections; }
    bool disposed() const { return m_disposed; }

    // Recounts every section and category from all forms, whatever is selected.
    void groupFormItems(const QList<WordForm> &forms);
    // The grouped list of the current selection.
    std::vector<FormNode> groupAndFilterItems(const QList<WordForm> &forms) const;
    // The last selected value of a section is never removed. Notifies unless disposed, also when
    // nothing changed.
    Q_INVOKABLE void changeSelectedFilter(bool selected, const QString &key, const QString &value);
    Q_INVOKABLE bool isSelected(const QString &key, const QString &value) const;
    // The categories of the sections narrowed to one value that show no heading for it.
    QList<FormCategory *> singleFilterCategories() const;

    // The forms shown; recounts them and notifies.
    void setForms(QList<WordForm> forms);
    const QList<WordForm> &forms() const { return m_forms; }

    // Called when the page goes away; no notification follows.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void changed();

private:
    std::vector<FormNode> digAndGroupItems(std::vector<FormNode> nodes, const FormCategoryFilterSection &section) const;
    std::vector<FormNode> groupOrSortItemsOnCategories(std::vector<FormNode> forms,
                                                       const FormCategoryFilterSection &section) const;
    const QStringList *selectedValues(const QString &key) const;
    void notify();

    SelectedFilterTags m_selectedFilterTags;
    QList<FormCategoryFilterSection *> m_filterSections;
    bool m_disposed = false;
    QList<WordForm> m_forms;
};
