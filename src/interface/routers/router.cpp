/*
 * Holds routes as a list of exact, normalised paths with their handlers, searched in definition
 * order. generate splits a location at its first '?', normalises the path, decodes the query into
 * per-name value lists and calls the matching handler. A missing route, or a handler that throws
 * RouteArgumentError, falls through to the not-found handler, or to an empty page when none is
 * set, and every result carries the normalised path.
 */
#include "router.h"

#include <QUrlQuery>

namespace {
QString normalisedPath(QString path)
{
    // Trailing slashes are dropped but "/" itself stays: "/a//" becomes "/a", "///" becomes "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}
} // namespace

void Router::define(const QString &path, RouteHandler handler)
{
    const QString key = normalisedPath(path);
    // Defining a path again replaces its handler in place and keeps its position.
    for (auto &route : m_routes) {
        if (route.path == key) {
            route.handler = std::move(handler);
            return;
        }
    }
    m_routes.push_back({key, std::move(handler)});
}

void Router::setNotFoundHandler(RouteHandler handler)
{
    m_notFound = std::move(handler);
}

void Router::clear()
{
    m_routes.clear();
    m_notFound = {};
}

PageRoute Router::generate(const QString &location, const QVariant &arguments) const
{
    const qsizetype q = location.indexOf(u'?');
    RouteContext context;
    context.path = normalisedPath(q < 0 ? location : location.left(q));
    context.arguments = arguments;
    if (q >= 0) {
        const QUrlQuery query(location.mid(q + 1));
        // Repeated names collect in order: "?t=a&t=b" gives params["t"] == {"a", "b"}.
        for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
            context.params[name].append(value);
    }

    for (const auto &route : m_routes) {
        if (route.path != context.path)
            continue;
        try {
            PageRoute page = route.handler(context);
            page.path = context.path;
            return page;
        } catch (const RouteArgumentError &error) {
            qCritical("%s", error.what());
            // A rejected handler ends the search; only the not-found page follows.
            break;
        }
    }
    PageRoute page = m_notFound ? m_notFound(context) : PageRoute{};
    page.path = context.path;
    return page;
}

QStringList Router::definedPaths() const
{
    QStringList paths;
    for (const auto &route : m_routes)
        paths.append(route.path);
    return paths;
}

bool Router::hasRoute(const QString &path) const
{
    // The path is normalised first, so "/a/" finds a route defined as "/a".
    return definedPaths().contains(normalisedPath(path));
}
