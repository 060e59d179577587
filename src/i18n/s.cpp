/*
 * Creates the single S lazily and marks it as owned by C++, so the QML engine that receives it
 * through create() never deletes it.
 */
#include "s.h"

#include <QQmlEngine>

S &S::current()
{
    // A function-local static is initialised once, even when several threads call this first.
    static S *instance = [] {
        auto *s = new S;
        QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
        return s;
    }();
    return *instance;
}
