#pragma once

#include "word_form_filter_panel.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

class FormCategoryFilterSection;

// The rows of the filter sheet. A section of three or more categories takes a row of its own
// (weight 3), these first; the others share rows two by two (weight 2), an unpaired last one alone.
// Rows divide the sheet's height by their weights.
class WordFormSheetRowModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word forms page")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    Q_PROPERTY(int totalWeight READ totalWeight NOTIFY countChanged)
public:
    enum Role {
        WeightRole = Qt::UserRole + 1,
        PanelsRole,
    };
    Q_ENUM(Role)

    explicit WordFormSheetRowModel(QObject *parent = nullptr);

    void setSections(const QList<FormCategoryFilterSection *> &sections);
    void refresh(const FormCategoryListModel::IsSelected &isSelected);

    int totalWeight() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        int weight;
        QList<WordFormFilterPanel *> panels;
    };
    QList<Row> m_rows;
};
