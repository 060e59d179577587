#pragma once

#include "word_forms_view_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One level of the grouped forms: its rows are all forms (a forms table) or all groups, each
// group holding the next level as its own model. Rows change one at a time as the grouping
// changes, so views keep the delegates of what stays.
class WordFormNodeListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word forms page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(bool holdsForms READ holdsForms NOTIFY kindChanged)
    Q_PROPERTY(bool fillsRow READ fillsRow NOTIFY kindChanged)
public:
    enum Role {
        IsGroupRole = Qt::UserRole + 1,
        TitleRole,
        ItemsRole,
        LeadingRole,
        WordsRole,
        WRole,
        IsObsoleteRole,
        AccessibleTextRole,
    };
    Q_ENUM(Role)

    explicit WordFormNodeListModel(QObject *parent = nullptr);

    // Whether the rows are forms; an empty level holds forms.
    bool holdsForms() const { return m_kind == Kind::Forms; }
    // Whether the rows are groups of a section whose blocks are full-width bands.
    bool fillsRow() const { return m_kind == Kind::Bands; }

    void setNodes(std::vector<WordFormsViewModel::FormNode> nodes);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void kindChanged();

private:
    enum class Kind { Forms, Bands, Tiles };
    struct Row
    {
        WordFormsViewModel::FormNode node; // a group's items live in `items` instead
        WordFormNodeListModel *items = nullptr;
    };
    // A group is known by its category, a form by its place in the forms list.
    using Key = std::pair<const void *, int>;

    static Kind kindOf(const std::vector<WordFormsViewModel::FormNode> &nodes);
    static Key keyOf(const WordFormsViewModel::FormNode &node);
    Row makeRow(WordFormsViewModel::FormNode node);
    void dropRow(Row &row);

    QList<Row> m_rows;
    Kind m_kind = Kind::Forms;
};
