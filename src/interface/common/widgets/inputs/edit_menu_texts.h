#pragma once
// The labels of a field's selection menu, which the message catalogs leave to the platform.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class EditMenuTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // "copy", "cut", "paste" or "selectAll" in the language of the texts.
    Q_INVOKABLE static QString label(const QString &action);
    // The entries of a text's menu: all four for an editable text, copy and select-all for one the
    // user can only read.
    Q_INVOKABLE static QStringList actionsFor(bool editable);
};
