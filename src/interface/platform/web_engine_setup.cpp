#include "platform/web_engine_setup.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <QSurfaceFormat>

void prepareWebEngine()
{
    // The engine composites through an OpenGL context shared with the scene graph; the
    // application object creates that global share context only when asked beforehand.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // What the engine itself chooses when it is loaded before the application object: keep any
    // GPU API it can draw with, otherwise OpenGL.
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Vulkan &&
        api != QSGRendererInterface::Metal && api != QSGRendererInterface::Direct3D11)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
#ifdef Q_OS_WIN
    qputenv("QT_D3DCREATE_MULTITHREADED", "1");
#endif
#ifdef Q_OS_MACOS
    // Chromium on macOS draws with the GPU only from an OpenGL 4.1 core share context.
    if (QSurfaceFormat::defaultFormat() == QSurfaceFormat()) {
        QSurfaceFormat format;
        format.setVersion(4, 1);
        format.setProfile(QSurfaceFormat::CoreProfile);
        QSurfaceFormat::setDefaultFormat(format);
    }
#endif
}
