/*
 * Builds updated copies of the entry state and checks its fields against the shared input rules.
 */
#include "common/widgets/inputs/email_pass_input_state.h"

#include "common/widgets/inputs/input_rules.h"

EmailPassInputState EmailPassInputState::copyWith(std::optional<QString> newEmail,
                                                  std::optional<QString> newPassword,
                                                  std::optional<InputState> newStatus) const
{
    // An empty argument keeps the current value; arguments come as email, password, status, while
    // the record's braces list status first.
    return {newStatus.value_or(status), newEmail ? std::move(*newEmail) : email,
            newPassword ? std::move(*newPassword) : password};
}

bool EmailPassInputState::isEmailValid() const
{
    return InputRules::isEmailValid(email);
}

bool EmailPassInputState::isPasswordValid() const
{
    return InputRules::isPasswordValid(password);
}
