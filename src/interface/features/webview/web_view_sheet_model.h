#pragma once
// The web-view bottom sheet: which page it shows and whether it is open. WebViewSheetLayer draws
// it above all pages.
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

class WebViewSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
public:
    static WebViewSheetModel &instance();
    static WebViewSheetModel *create(QQmlEngine *, QJSEngine *);

    bool isOpen() const { return m_open; }
    QUrl url() const { return m_url; }

    // Opens the sheet on url and returns at once; an open sheet switches to the new page. Only
    // http and https pages are shown: false (and nothing opens) for anything else.
    Q_INVOKABLE bool show(const QUrl &url);
    Q_INVOKABLE void close();
    // The system's back navigation: closes the sheet when it is open; true when it did.
    Q_INVOKABLE bool handleBack();

Q_SIGNALS:
    void openChanged();
    void urlChanged();

private:
    WebViewSheetModel() = default;

    bool m_open = false;
    QUrl m_url;
};

// Opens the web-view sheet over the current page; see WebViewSheetModel::show.
bool showWebViewBottomModal(const QUrl &url);
