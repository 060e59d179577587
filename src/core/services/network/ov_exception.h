#pragma once
// The one error type of the service client that carries a service code.
#include <QString>

#include <exception>
#include <optional>
#include <string>

class OVException : public std::exception
{
public:
    OVException(QString errorCode, std::optional<QString> message);

    const QString &errorCode() const { return m_errorCode; }
    const std::optional<QString> &message() const { return m_message; }
    // "CloudBaseError [<code>]: <message>", an absent message written as null.
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_errorCode;
    std::optional<QString> m_message;
    std::string m_what;
};
