/*
 * Provides the one ToastLayer that C++ and QML share, made on first use and kept in C++ ownership.
 */
#include "toast_layer.h"

#include <QQmlEngine>

ToastLayer &ToastLayer::instance()
{
    static ToastLayer *layer = [] {
        auto *l = new ToastLayer;
        QQmlEngine::setObjectOwnership(l, QQmlEngine::CppOwnership);
        return l;
    }();
    return *layer;
}

void ToastLayer::showText(const QString &, int) {}
int ToastLayer::showLoading() { return 0; }
void ToastLayer::closeAllLoading() {}
void ToastLayer::closeAll() {}
