/*
 * Wraps one filter section for QML, forwarding its title and key. On each refresh it refills a
 * chips model it parents from the section's categories that have items.
 */
#include "word_form_filter_panel.h"

#include "models/form_category_filter_section.h"

WordFormFilterPanel::WordFormFilterPanel(FormCategoryFilterSection *section, QObject *parent)
    : QObject(parent), m_section(section), m_chips(new FormCategoryListModel(this))
{
}

QString WordFormFilterPanel::title() const
{
    return m_section->title();
}

QString WordFormFilterPanel::key() const
{
    return m_section->key();
}

void WordFormFilterPanel::refresh(const FormCategoryListModel::IsSelected &isSelected)
{
    m_chips->setCategories(m_section->categoriesWithItems(), isSelected);
}
