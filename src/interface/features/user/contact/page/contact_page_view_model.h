#pragma once
// The contact form. The message text is process-wide: it survives leaving the page and is
// emptied only when the service has queued the message.
#include "common/widgets/inputs/text_field_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class ContactPageViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TextFieldController *textEditingController READ textEditingController CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
public:
    static constexpr int kToastMs = 4000;

    explicit ContactPageViewModel(QObject *parent = nullptr);

    // Made at its first use, kept until the application ends.
    static TextFieldController *textEditingController();
    static QString supportEmail();
    static QString version();

    Q_INVOKABLE void submit();
    static QCoro::Task<void> sendMessage();
};
