/*
 * Holds one filter value, its title and its form count, announcing the count only when it changes.
 */
#include "form_category.h"

#include "form_category_filter_section.h"

FormCategory::FormCategory(QString title, QString value) : m_title(std::move(title)), m_value(std::move(value)) {}

void FormCategory::setItemCount(int count)
{
    if (m_itemCount == count)
        return;
    m_itemCount = count;
    Q_EMIT itemCountChanged();
}
