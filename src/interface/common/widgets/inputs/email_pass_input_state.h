#pragma once
// One state of the two-step e-mail and password entry. Records compare by identity (there is no
// operator==), so the holder publishes every update, also one that repeats the current values.
#include "common/widgets/inputs/input_state.h"

#include <QString>

#include <optional>

struct EmailPassInputState
{
    InputState status = InputState::showEmailInput;
    // As typed: case and blanks as the user entered them.
    QString email;
    QString password;

    EmailPassInputState copyWith(std::optional<QString> email = std::nullopt,
                                 std::optional<QString> password = std::nullopt,
                                 std::optional<InputState> status = std::nullopt) const;

    bool isEmailValid() const;
    bool isPasswordValid() const;
};
