/*
 * Holds one level of the grouped forms tree, and makeRow gives each group row its own child model,
 * built recursively. setNodes resets the level when the kind of rows changes. Otherwise it diffs
 * rows by key: kept groups pass their new items down to their child model, and kept forms signal
 * only when a shown field differs. Child models are parented to this model and released with
 * deleteLater when their row goes.
 */
#include "word_form_node_list_model.h"

#include "row_diff.h"

#include "i18n/s.h"

namespace {

// Splits on single spaces and drops empty pieces, so "der  Hund" gives two words and an absent w
// gives none.
QStringList wordsOf(const WordForm &form)
{
    return form.w().value_or(QString()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Compares only the fields data() shows, so a form differing elsewhere is not signalled.
bool sameForm(const WordForm &a, const WordForm &b)
{
    return a.w() == b.w() && a.leading() == b.leading() && a.isObsolete() == b.isObsolete();
}

} // namespace

WordFormNodeListModel::WordFormNodeListModel(QObject *parent) : QAbstractListModel(parent) {}

// Decided by the first node alone. No nodes, or a form first, means forms. A group first means
// bands when its category's section fills the row, and tiles otherwise, including when there is no
// section.
WordFormNodeListModel::Kind WordFormNodeListModel::kindOf(const std::vector<WordFormsViewModel::FormNode> &nodes)
{
    if (nodes.empty() || !nodes.front().isGroup())
        return Kind::Forms;
    const FormCategoryFilterSection *section = nodes.front().category->section();
    return section && section->shouldFillRow() ? Kind::Bands : Kind::Tiles;
}

// Groups key on their category pointer with -1 and forms on a null pointer with formIndex, so a
// group and a form never share a key.
WordFormNodeListModel::Key WordFormNodeListModel::keyOf(const WordFormsViewModel::FormNode &node)
{
    if (node.isGroup())
        return {node.category, -1};
    return {nullptr, node.formIndex};
}

WordFormNodeListModel::Row WordFormNodeListModel::makeRow(WordFormsViewModel::FormNode node)
{
    Row row;
    if (node.isGroup()) {
        row.items = new WordFormNodeListModel(this);
        // The group's items move into the child model, and clear leaves the moved-from vector
        // empty.
        row.items->setNodes(std::move(node.items));
        node.items.clear();
    }
    row.node = std::move(node);
    return row;
}

void WordFormNodeListModel::dropRow(Row &row)
{
    // A view may still hold the model while it removes the delegate.
    if (row.items)
        row.items->deleteLater();
}

void WordFormNodeListModel::setNodes(std::vector<WordFormsViewModel::FormNode> nodes)
{
    const int oldCount = rowCount();
    const Kind kind = kindOf(nodes);
    if (kind != m_kind) {
        // Another layout altogether: the view rebuilds this level.
        beginResetModel();
        // Child models of all old rows are scheduled for deletion before the rows are dropped.
        for (Row &row : m_rows)
            dropRow(row);
        m_rows.clear();
        for (auto &node : nodes)
            m_rows.append(makeRow(std::move(node)));
        m_kind = kind;
        endResetModel();
        Q_EMIT kindChanged();
    } else {
        QList<Key> oldKeys;
        for (const Row &row : std::as_const(m_rows))
            oldKeys.append(keyOf(row.node));
        QList<Key> newKeys;
        for (const auto &node : nodes)
            newKeys.append(keyOf(node));
        diffRows(
            oldKeys, newKeys,
            [this](int row) {
                beginRemoveRows({}, row, row);
                dropRow(m_rows[row]);
                m_rows.removeAt(row);
                endRemoveRows();
            },
            [this, &nodes](int row, int newIndex) {
                beginInsertRows({}, row, row);
                // Moving out of nodes is sound because diffRows hands each new index to insert or
                // keep exactly once.
                m_rows.insert(row, makeRow(std::move(nodes[std::size_t(newIndex)])));
                endInsertRows();
            },
            [this, &nodes](int row, int newIndex) {
                Row &kept = m_rows[row];
                auto &node = nodes[std::size_t(newIndex)];
                // A kept group emits nothing at this level, and its child model applies the
                // changes to its own rows.
                if (kept.items) {
                    kept.items->setNodes(std::move(node.items));
                } else if (!sameForm(*kept.node.form, *node.form)) {
                    kept.node = std::move(node);
                    const QModelIndex at = index(row);
                    Q_EMIT dataChanged(at, at);
                }
            });
    }
    // count is notified only when the total differs after all steps.
    if (rowCount() != oldCount)
        Q_EMIT countChanged();
}

int WordFormNodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WordFormNodeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    const WordFormsViewModel::FormNode &node = row.node;
    if (node.isGroup()) {
        switch (role) {
        case IsGroupRole:
            return true;
        case TitleRole:
        // A group's accessible text is its category title.
        case AccessibleTextRole:
            return node.category->title();
        case ItemsRole:
            return QVariant::fromValue(row.items);
        default:
            return {};
        }
    }
    const WordForm &form = *node.form;
    switch (role) {
    case IsGroupRole:
        return false;
    case LeadingRole:
        return form.leading().value_or(QString());
    case WordsRole:
        return wordsOf(form);
    case WRole:
        return form.w().value_or(QString());
    case IsObsoleteRole:
        return form.isObsolete();
    case AccessibleTextRole: {
        QStringList parts;
        // Joins leading, the words and the localized obsolete label with spaces, skipping an empty
        // leading. For example, leading "die" with w "Hunde" reads "die Hunde", followed by the
        // obsolete label if the form is obsolete.
        if (const QString leading = form.leading().value_or(QString()); !leading.isEmpty())
            parts.append(leading);
        parts.append(wordsOf(form));
        if (form.isObsolete())
            parts.append(S::current().obsolete());
        return parts.join(QLatin1Char(' '));
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> WordFormNodeListModel::roleNames() const
{
    return {{IsGroupRole, "isGroup"},   {TitleRole, "title"}, {ItemsRole, "items"},
            {LeadingRole, "leading"},   {WordsRole, "words"}, {WRole, "w"},
            {IsObsoleteRole, "isObsolete"}, {AccessibleTextRole, "accessibleText"}};
}
