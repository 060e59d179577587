#pragma once

#include <QString>

// The route "/signin": the sign-in page, without arguments.
namespace SigninRoute {

inline const QString kPath = QStringLiteral("/signin");

void open();

} // namespace SigninRoute
