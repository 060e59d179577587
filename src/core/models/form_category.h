#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class FormCategoryFilterSection;
// The property's meta type needs the whole class wherever the moc output is compiled.
Q_MOC_INCLUDE("models/form_category_filter_section.h")

// One value of a filter dimension of the inflected forms.
class FormCategory : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Built by the word forms view model")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString value READ value CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
    Q_PROPERTY(FormCategoryFilterSection *section READ section CONSTANT)
public:
    // The empty value stands for a missing or empty attribute.
    FormCategory(QString title, QString value);

    const QString &title() const { return m_title; }
    const QString &value() const { return m_value; }
    int itemCount() const { return m_itemCount; }
    void setItemCount(int count);
    // Set once, when the category is placed in its section.
    FormCategoryFilterSection *section() const { return m_section; }

Q_SIGNALS:
    void itemCountChanged();

private:
    friend class FormCategoryFilterSection;

    QString m_title;
    QString m_value;
    int m_itemCount = 0;
    FormCategoryFilterSection *m_section = nullptr;
};
