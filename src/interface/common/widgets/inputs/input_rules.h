#pragma once
// The validity rules of the e-mail and password inputs, shared by every page that takes an
// address or a password.
#include <QString>

namespace InputRules {

// The address syntax check with a required dot in the domain and characters above U+00FF
// counted as letters.
bool isEmailValid(const QString &email);
// 8 to 16 UTF-16 units of digits, letters and "@._-+,#"; capitals count as their small letters.
bool isPasswordValid(const QString &password);

} // namespace InputRules
