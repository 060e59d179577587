#pragma once

#include <QString>

// The contact page ("/user/contact") and the about page ("/user/about"), neither with arguments.
namespace ContactPageRoute {
inline const QString kPath = QStringLiteral("/user/contact");
void open();
} // namespace ContactPageRoute

namespace AboutPageRoute {
inline const QString kPath = QStringLiteral("/user/about");
void open();
} // namespace AboutPageRoute
