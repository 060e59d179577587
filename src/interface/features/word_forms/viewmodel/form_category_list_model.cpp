/*
 * Keeps the category chips in step with a new list by running diffRows over category pointers, so
 * chips that stay keep their rows and delegates. Selection is cached in m_selected, parallel to
 * m_categories, and is taken from isSelected when a row is inserted or kept. data() reads the
 * cache rather than calling back.
 */
#include "form_category_list_model.h"

#include "row_diff.h"

#include "models/form_category_filter_section.h"

FormCategoryListModel::FormCategoryListModel(QObject *parent) : QAbstractListModel(parent) {}

void FormCategoryListModel::setCategories(const QList<FormCategory *> &categories, const IsSelected &isSelected)
{
    const int oldCount = rowCount();
    const QList<FormCategory *> oldKeys = m_categories; // the rows change as the diff runs
    // Keys are the pointers, so a chip counts as the same only while its category is the same
    // object.
    diffRows(
        oldKeys, categories,
        [this](int row) {
            beginRemoveRows({}, row, row);
            m_categories.removeAt(row);
            m_selected.removeAt(row);
            endRemoveRows();
        },
        [this, &categories, &isSelected](int row, int newIndex) {
            beginInsertRows({}, row, row);
            m_categories.insert(row, categories[newIndex]);
            // A new chip gets its selection as it is inserted, so no dataChanged follows.
            m_selected.insert(row, isSelected(*categories[newIndex]));
            endInsertRows();
        },
        [this, &isSelected](int row, int) {
            // A kept chip is only queried again for selection, and its title, value and section
            // key are not signalled as changed.
            const bool selected = isSelected(*m_categories[row]);
            if (selected == m_selected[row])
                return;
            m_selected[row] = selected;
            const QModelIndex at = index(row);
            Q_EMIT dataChanged(at, at, {SelectedRole});
        });
    // count is notified once after all steps and only if the total differs, so removing one chip
    // and inserting another emits nothing.
    if (rowCount() != oldCount)
        Q_EMIT countChanged();
}

int FormCategoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_categories.size());
}

QVariant FormCategoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_categories.size())
        return {};
    const FormCategory *category = m_categories[index.row()];
    switch (role) {
    case CategoryRole:
        // QML receives a non-const pointer, hence the const_cast.
        return QVariant::fromValue(const_cast<FormCategory *>(category));
    case TitleRole:
        return category->title();
    case ValueRole:
        return category->value();
    case SectionKeyRole:
        // A category without a section gives an empty section key.
        return category->section() ? category->section()->key() : QString();
    case SelectedRole:
        return m_selected[index.row()];
    default:
        return {};
    }
}

QHash<int, QByteArray> FormCategoryListModel::roleNames() const
{
    return {{CategoryRole, "category"},
            {TitleRole, "title"},
            {ValueRole, "value"},
            {SectionKeyRole, "sectionKey"},
            {SelectedRole, "selected"}};
}
