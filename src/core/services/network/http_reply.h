#pragma once
// What the HTTP client hands back for one POST.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <boost/json/value.hpp>

#include <optional>

struct HttpReply
{
    int status = 0;
    QList<QPair<QByteArray, QByteArray>> headers;
    boost::json::value body;

    // Header names compare without regard to case.
    std::optional<QByteArray> header(QByteArrayView name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return std::nullopt;
    }
};
