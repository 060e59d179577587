#include "platform/web_engine_setup.h"

#include <QCoreApplication>
#include <QQuickWindow>

void prepareWebEngine()
{
    // The engine composites through an OpenGL context shared with the scene graph; the
    // application object creates that global share context only when asked beforehand.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine's own start-up choice when it is linked: keep any GPU API it can draw with,
    // otherwise OpenGL.
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Vulkan &&
        api != QSGRendererInterface::Metal && api != QSGRendererInterface::Direct3D11)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#ifdef Q_OS_WIN
    qputenv("QT_D3DCREATE_MULTITHREADED", "1");
#endif
}
