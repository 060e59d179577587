#pragma once

#include <QString>

// The route "/search": the search page, without arguments.
namespace SearchRoute {

inline const QString kPath = QStringLiteral("/search");

// Slides in from the right.
void open();
// Drops the keyboard focus, then fades in: the home page's way in.
void fadeIn();

} // namespace SearchRoute
