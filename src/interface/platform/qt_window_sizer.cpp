#include "platform/qt_window_sizer.h"

#include <QWindow>

void QtWindowSizer::setMinimumSize(QWindow &window, QSize size)
{
    window.setMinimumSize(size);
    // A window already smaller than the new minimum grows to it.
    if (window.width() < size.width() || window.height() < size.height())
        window.resize(window.size().expandedTo(size));
}
