#pragma once

#include "widgets/text_run.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The translation page's state: one machine translation of the route's text, Chinese into
// German or German into Chinese, decided by the text itself.
class TranslatedPageViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Set once by the page, before it completes.
    Q_PROPERTY(QVariant sourceText READ sourceTextValue WRITE setInitialSourceText NOTIFY changed)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString translation READ translation NOTIFY changed)
    Q_PROPERTY(QVariantList translationRuns READ translationRuns NOTIFY changed)

public:
    // For QML: the request goes out when the page has set the text.
    explicit TranslatedPageViewModel(QObject *parent = nullptr);
    // Sends the request at once; without a text (or with the empty one) nothing is sent and the
    // no-translation message shows.
    explicit TranslatedPageViewModel(std::optional<QString> text, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    // One code unit of the CJK Unified Ideographs block makes a text Chinese.
    static bool isChinese(const QString &text);

    const QString &sourceText() const { return m_sourceText; }
    QVariant sourceTextValue() const { return m_sourceText; }
    void setInitialSourceText(const QVariant &text);
    bool isLoading() const { return m_isLoading; }
    const QString &translation() const { return m_translation; }
    QList<TextRun> runs() const;
    QVariantList translationRuns() const { return TextRuns::toVariantList(runs()); }
    bool disposed() const { return m_disposed; }

    // A tap on a word of the translation.
    Q_INVOKABLE void tapWord(const QString &word);
    // No notification afterwards.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void changed();

private:
    // The text cut to the bound, with a toast when it was cut.
    static QString bounded(const QString &text);
    void send();
    QCoro::Task<void> request();
    void finish(std::optional<QString> translation);

    QString m_sourceText;
    bool m_hasText = false;
    bool m_sent = false;
    bool m_isLoading = true;
    QString m_translation;
    bool m_disposed = false;
};
