#pragma once
// Which field of the two-step e-mail and password entry is shown.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace InputStateNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(InputState)

enum class InputState { showEmailInput, showPasswordInput };
Q_ENUM_NS(InputState)

} // namespace InputStateNs

using InputState = InputStateNs::InputState;

// "InputState.showEmailInput" and "InputState.showPasswordInput".
QString toString(InputState state);
