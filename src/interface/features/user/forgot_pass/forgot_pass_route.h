#pragma once

#include <QString>

// The route "/forgot_pass": the forgot-password page, given the address typed so far as a text.
namespace ForgotPassRoute {

inline const QString kPath = QStringLiteral("/forgot_pass");

void open(const QString &email);

} // namespace ForgotPassRoute
