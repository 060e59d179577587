#pragma once

#include <QString>

// The route "/account": the account page, without arguments.
namespace AccountRoute {

inline const QString kPath = QStringLiteral("/account");

void open();

} // namespace AccountRoute
