/*
 * A process-wide singleton holds whether the web-view sheet is open and which URL it shows. QML
 * receives this same static instance through create(), marked with C++ ownership so the engine
 * never deletes it. show() checks the URL first, then updates url and open, emitting each signal
 * only when its value actually changes. close() and handleBack() only clear open and keep the last
 * URL.
 */
#include "features/webview/web_view_sheet_model.h"

#include <QDebug>
#include <QQmlEngine>

WebViewSheetModel &WebViewSheetModel::instance()
{
    static WebViewSheetModel model;
    return model;
}

WebViewSheetModel *WebViewSheetModel::create(QQmlEngine *, QJSEngine *)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

bool WebViewSheetModel::show(const QUrl &url)
{
    // The sheet shows web pages only; a local file or script URL is never loaded into it.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        qDebug() << "web-view sheet: refusing to open" << url.toDisplayString();
        return false;
    }
    if (url != m_url) {
        m_url = url;
        Q_EMIT urlChanged();
    }
    if (!m_open) {
        m_open = true;
        Q_EMIT openChanged();
    }
    return true;
}

void WebViewSheetModel::close()
{
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT openChanged();
}

bool WebViewSheetModel::handleBack()
{
    if (!m_open)
        return false;
    close();
    return true;
}

bool showWebViewBottomModal(const QUrl &url)
{
    return WebViewSheetModel::instance().show(url);
}
