/*
 * Holds a service error code and an optional message. The what() text is built once at
 * construction, from members declared before it.
 */
#include "services/network/ov_exception.h"

OVException::OVException(QString errorCode, std::optional<QString> message)
    : m_errorCode(std::move(errorCode)), m_message(std::move(message)), m_what(toString().toStdString())
{
}

QString OVException::toString() const
{
    return QStringLiteral("CloudBaseError [") + m_errorCode + QStringLiteral("]: ")
        + m_message.value_or(QStringLiteral("null"));
}
