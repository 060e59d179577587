/*
 * Gives each step its QML name; any value other than showEmailInput reads as showPasswordInput.
 */
#include "common/widgets/inputs/input_state.h"

QString toString(InputState state)
{
    return state == InputState::showEmailInput ? QStringLiteral("InputState.showEmailInput")
                                               : QStringLiteral("InputState.showPasswordInput");
}
