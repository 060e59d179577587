#pragma once

#include "form_category_list_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class FormCategoryFilterSection;

// One panel of the filter sheet: a section's title and the chips of its categories that have forms.
class WordFormFilterPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word forms page")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString key READ key CONSTANT)
    Q_PROPERTY(FormCategoryListModel *chips READ chips CONSTANT)
public:
    WordFormFilterPanel(FormCategoryFilterSection *section, QObject *parent);

    QString title() const;
    QString key() const;
    FormCategoryListModel *chips() const { return m_chips; }
    FormCategoryFilterSection *section() const { return m_section; }

    // Rereads the counts and the selection.
    void refresh(const FormCategoryListModel::IsSelected &isSelected);

private:
    FormCategoryFilterSection *m_section;
    FormCategoryListModel *m_chips;
};
