#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <stdexcept>
#include <vector>

// What a route handler sees: the path it matched, the query parameters (each name maps to its
// values in the order they occur) and the push's arguments.
struct RouteContext
{
    QString path;
    QMap<QString, QStringList> params;
    QVariant arguments;
};

// The page a handler builds: a QML component and the properties it is created with.
struct PageRoute
{
    QUrl component;
    QVariantMap properties;
    QString path;
};

using RouteHandler = std::function<PageRoute(const RouteContext &)>;

// A path-based router: paths match exactly, segment by segment, and carry no parameters.
class Router
{
public:
    void define(const QString &path, RouteHandler handler);
    void setNotFoundHandler(RouteHandler handler);
    void clear();

    // The page for `location` (a path with an optional query); the not-found page when no route
    // matches or the handler rejects its arguments.
    PageRoute generate(const QString &location, const QVariant &arguments = {}) const;

    QStringList definedPaths() const;
    bool hasRoute(const QString &path) const;

private:
    struct Route
    {
        QString path;
        RouteHandler handler;
    };
    std::vector<Route> m_routes;
    RouteHandler m_notFound;
};

// Thrown by a handler whose arguments have another type than its route takes.
struct RouteArgumentError : std::runtime_error
{
    RouteArgumentError(const QString &path, const QString &reason)
        : std::runtime_error(QStringLiteral("route %1: %2").arg(path, reason).toStdString())
    {
    }
};
