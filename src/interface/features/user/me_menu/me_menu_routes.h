#pragma once

#include <QString>

// The me menu ("/me_menu") and its two e-mail pages, none with arguments.
namespace MeMenuRoute {
inline const QString kPath = QStringLiteral("/me_menu");
void open();
} // namespace MeMenuRoute

namespace LinkEmailRoute {
inline const QString kPath = QStringLiteral("/user/me_menu/link_email");
void open();
} // namespace LinkEmailRoute

namespace UpdateEmailRoute {
inline const QString kPath = QStringLiteral("/user/me_menu/update_email");
void open();
} // namespace UpdateEmailRoute
