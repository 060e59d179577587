#pragma once
// The about page: the way to the contact form, the terms and the version.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AboutPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    using QObject::QObject;

    static QString version();
    Q_INVOKABLE void openContact();
    Q_INVOKABLE void openContract();
    Q_INVOKABLE void openPrivacy();
};
