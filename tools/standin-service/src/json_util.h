#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace standin {

inline QString toQString(boost::json::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

inline boost::json::string toJsonString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(boost::json::string_view(utf8.constData(), size_t(utf8.size())));
}

inline QByteArray toBytes(const boost::json::value &v)
{
    return QByteArray::fromStdString(boost::json::serialize(v));
}

// A text parameter: absent when the key is missing or not a text.
inline std::optional<QString> textParam(const boost::json::object &params, const char *key)
{
    const boost::json::value *v = params.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    return toQString(v->get_string());
}

// Record times on the wire: UTC, milliseconds, zone designator "Z".
inline boost::json::string isoTime(qint64 ms)
{
    return toJsonString(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs));
}

} // namespace standin
