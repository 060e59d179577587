/*
 * Lays the filter sheet's sections out into weighted rows of panels, rebuilding everything under a
 * model reset whenever sections are set. refresh only passes the selection callback on to each
 * panel, so chips update without touching the rows. totalWeight is the sum the rows' weights
 * divide.
 */
#include "word_form_sheet_row_model.h"

#include "models/form_category_filter_section.h"

namespace {
constexpr int kLongSection = 3;
constexpr int kLongWeight = 3;
constexpr int kShortWeight = 2;
} // namespace

WordFormSheetRowModel::WordFormSheetRowModel(QObject *parent) : QAbstractListModel(parent) {}

void WordFormSheetRowModel::setSections(const QList<FormCategoryFilterSection *> &sections)
{
    beginResetModel();
    // Old panels are deleted at once with qDeleteAll, although they are also parented to this
    // model.
    for (const Row &row : std::as_const(m_rows))
        qDeleteAll(row.panels);
    m_rows.clear();
    QList<FormCategoryFilterSection *> shortSections;
    for (FormCategoryFilterSection *section : sections) {
        // Every category counts here, with forms or without.
        if (section->categories().size() >= kLongSection)
            m_rows.append({kLongWeight, {new WordFormFilterPanel(section, this)}});
        else
            shortSections.append(section);
    }
    // Short sections keep their input order. For example, sections A with 4 categories, B with 1,
    // C with 2 and D with 5 give rows A, D, then B and C together, for a total weight of 3 + 3 + 2
    // = 8.
    for (qsizetype i = 0; i < shortSections.size(); i += 2) {
        Row row{kShortWeight, {new WordFormFilterPanel(shortSections[i], this)}};
        if (i + 1 < shortSections.size())
            row.panels.append(new WordFormFilterPanel(shortSections[i + 1], this));
        m_rows.append(row);
    }
    endResetModel();
    // Emitted after every reset, even with an unchanged count, so totalWeight is always reread.
    Q_EMIT countChanged();
}

void WordFormSheetRowModel::refresh(const FormCategoryListModel::IsSelected &isSelected)
{
    for (const Row &row : std::as_const(m_rows)) {
        for (WordFormFilterPanel *panel : row.panels)
            panel->refresh(isSelected);
    }
}

int WordFormSheetRowModel::totalWeight() const
{
    int total = 0;
    for (const Row &row : m_rows)
        total += row.weight;
    return total;
}

int WordFormSheetRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WordFormSheetRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case WeightRole:
        return row.weight;
    // The panel list is built anew on each read, in the row's panel order.
    case PanelsRole: {
        QVariantList panels;
        for (WordFormFilterPanel *panel : row.panels)
            panels.append(QVariant::fromValue(panel));
        return panels;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> WordFormSheetRowModel::roleNames() const
{
    return {{WeightRole, "weight"}, {PanelsRole, "panels"}};
}
