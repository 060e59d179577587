#pragma once
// Debug output of the service client. Lines never carry tokens, passwords or the anonymous id.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcService)
