/*
 * Exposes filter category chips to QML, each with its category object, texts and cached selection,
 * plus a count property. setCategories is the only way rows change, and it moves them one by one.
 * categories() returns the current list in row order.
 */
#pragma once

#include "models/form_category.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>

// Chips of filter categories with their selection state; rows change one at a time.
class FormCategoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word forms page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        CategoryRole = Qt::UserRole + 1,
        TitleRole,
        ValueRole,
        SectionKeyRole,
        SelectedRole,
    };
    Q_ENUM(Role)

    using IsSelected = std::function<bool(const FormCategory &)>;

    explicit FormCategoryListModel(QObject *parent = nullptr);

    void setCategories(const QList<FormCategory *> &categories, const IsSelected &isSelected);
    const QList<FormCategory *> &categories() const { return m_categories; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    // m_selected holds one entry per category at the same index, and both lists change together.
    QList<FormCategory *> m_categories;
    QList<bool> m_selected;
};
