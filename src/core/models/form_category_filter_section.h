#pragma once

#include "form_category.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

struct FormSectionFlags
{
    // Forms of which none has a value for the key pass the section unchanged.
    bool allowsEmpty = false;
    // Forms always go under a heading per category.
    bool shouldAlwaysMark = false;
    // Blocks are full-width bands rather than tiles.
    bool shouldFillRow = false;
    // Forms never go under a heading; they are only reordered.
    bool shouldHideMark = false;
};

// One filter dimension of the inflected forms (an attribute key) with its values in display order.
class FormCategoryFilterSection : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the word forms view model")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(bool shouldFillRow READ shouldFillRow CONSTANT)
    Q_PROPERTY(bool allowsEmpty READ allowsEmpty CONSTANT)
    Q_PROPERTY(bool shouldHideMark READ shouldHideMark CONSTANT)
    Q_PROPERTY(bool shouldAlwaysMark READ shouldAlwaysMark CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
    Q_PROPERTY(QVariantList categories READ categoriesList CONSTANT)
    Q_PROPERTY(QVariantList categoriesWithItems READ categoriesWithItemsList NOTIFY itemCountChanged)
public:
    using Flags = FormSectionFlags;

    // Takes ownership of the categories and becomes their section.
    FormCategoryFilterSection(QList<FormCategory *> categories, QString key, QString title, Flags flags = {},
                              QObject *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &key() const { return m_key; }
    const QList<FormCategory *> &categories() const { return m_categories; }
    bool shouldFillRow() const { return m_flags.shouldFillRow; }
    bool allowsEmpty() const { return m_flags.allowsEmpty; }
    bool shouldHideMark() const { return m_flags.shouldHideMark; }
    bool shouldAlwaysMark() const { return m_flags.shouldAlwaysMark; }
    int itemCount() const { return m_itemCount; }
    void setItemCount(int count);

    // The categories with at least one form, in list order.
    QList<FormCategory *> categoriesWithItems() const;

    // Fresh section lists, titled in the current language, owned by `parent`.
    static QList<FormCategoryFilterSection *> allVerbSections(QObject *parent);
    static QList<FormCategoryFilterSection *> allAdjSections(QObject *parent);
    static QList<FormCategoryFilterSection *> allSubsSections(QObject *parent);

Q_SIGNALS:
    // Also when the count of one of its categories changes.
    void itemCountChanged();

private:
    QVariantList categoriesList() const;
    QVariantList categoriesWithItemsList() const;

    QString m_title;
    QString m_key;
    QList<FormCategory *> m_categories;
    Flags m_flags;
    int m_itemCount = 0;
};
