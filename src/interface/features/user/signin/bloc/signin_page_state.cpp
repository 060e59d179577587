/*
 * Turns a status into text and builds changed copies of a page state.
 */
#include "features/user/signin/bloc/signin_page_state.h"

QString toString(SigninPageStateStatus status)
{
    return status == SigninPageStateStatus::normal ? QStringLiteral("SigninPageStateStatus.normal")
                                                   : QStringLiteral("SigninPageStateStatus.loading");
}

SigninPageState SigninPageState::copyWith(std::optional<bool> newCheckedAgreeTC, std::optional<bool> newEmailExists,
                                          std::optional<SigninPageStateStatus> newStatus) const
{
    // Each nullopt keeps the old value. For example, copyWith(nullopt, false) on {loading, true,
    // true} gives {loading, true, false}.
    return {newStatus.value_or(status), newCheckedAgreeTC.value_or(checkedAgreeTC),
            newEmailExists.value_or(emailExists)};
}
