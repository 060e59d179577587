/*
 * Sets the brightness of the Android window's status-bar icons through JNI; on every other
 * platform the call does nothing.
 */
#include "status_bar.h"

#include <QtGlobal>

#if defined(Q_OS_ANDROID)
#include <QCoreApplication>
#include <QJniObject>

namespace {
// View.SYSTEM_UI_FLAG_LIGHT_STATUS_BAR: dark icons for a light status bar.
constexpr jint kLightStatusBarFlag = 0x2000;
} // namespace

void SystemStatusBar::setLightIcons(bool light)
{
    // Window flags may only be changed on Android's main thread.
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([light] {
        QJniObject activity(QNativeInterface::QAndroidApplication::context());
        const QJniObject window = activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
        const QJniObject view = window.callObjectMethod("getDecorView", "()Landroid/view/View;");
        // Without a decor view there is nothing to change.
        if (!view.isValid())
            return;
        jint flags = view.callMethod<jint>("getSystemUiVisibility");
        // The flag asks for dark icons, so light icons clear it and dark ones set it. The other
        // visibility bits are read first and kept as they are.
        flags = light ? (flags & ~kLightStatusBarFlag) : (flags | kLightStatusBarFlag);
        view.callMethod<void>("setSystemUiVisibility", "(I)V", flags);
    });
}
#else
void SystemStatusBar::setLightIcons(bool light)
{
    Q_UNUSED(light);
}
#endif
