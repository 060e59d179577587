#pragma once
// One state of the sign-in page. Records compare by identity: every update is published.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace SigninPageStateStatusNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(SigninPageStateStatus)
enum class SigninPageStateStatus { normal, loading };
Q_ENUM_NS(SigninPageStateStatus)
} // namespace SigninPageStateStatusNs

using SigninPageStateStatus = SigninPageStateStatusNs::SigninPageStateStatus;

// "SigninPageStateStatus.normal" and "SigninPageStateStatus.loading".
QString toString(SigninPageStateStatus status);

struct SigninPageState
{
    SigninPageStateStatus status = SigninPageStateStatus::normal;
    bool checkedAgreeTC = false;
    // The service knows the address of the last check.
    bool emailExists = false;

    SigninPageState copyWith(std::optional<bool> checkedAgreeTC = std::nullopt,
                             std::optional<bool> emailExists = std::nullopt,
                             std::optional<SigninPageStateStatus> status = std::nullopt) const;
};
