/*
 * Checks a route's push arguments by their exact meta type and throws RouteArgumentError, carrying
 * the route's path and a reason, on any mismatch, so a handler that returns works only from data
 * of the shape it expects. The checks compare meta types rather than convertibility, so a value
 * that merely converts, such as a number given where a text is expected, is rejected.
 */
#include "route_arguments.h"

#include "models/word.h"

namespace RouteArguments {

namespace {
[[noreturn]] void reject(const RouteContext &context, const QString &reason)
{
    throw RouteArgumentError{context.path, reason};
}

bool isNothing(const QVariant &value)
{
    // An invalid QVariant and a valid but null one both count as no argument.
    return !value.isValid() || value.isNull();
}
} // namespace

QUrl page(const char *pathUnderSources)
{
    // The path is read as Latin-1 and put under the qrc:/OrvaneDict/ prefix, e.g.
    // "routers/PlaceholderPage.qml".
    return QUrl(QStringLiteral("qrc:/OrvaneDict/") + QLatin1String(pathUnderSources));
}

PageRoute placeholder(const RouteContext &context)
{
    // The placeholder receives the matched path as routePath; its own path is left empty for
    // generate to fill in.
    return {page("routers/PlaceholderPage.qml"), {{QStringLiteral("routePath"), context.path}}, {}};
}

QString optionalText(const RouteContext &context)
{
    // No argument gives an empty text instead of an error.
    if (isNothing(context.arguments))
        return {};
    if (context.arguments.metaType() != QMetaType::fromType<QString>())
        reject(context, QStringLiteral("expected a text or nothing"));
    return context.arguments.toString();
}

QVariantMap requireMap(const RouteContext &context)
{
    if (context.arguments.metaType() != QMetaType::fromType<QVariantMap>())
        reject(context, QStringLiteral("expected a map from text to value"));
    return context.arguments.toMap();
}

void requireWord(const RouteContext &context, const QVariant &value)
{
    // A value of the right type that holds a null pointer is rejected too.
    if (value.metaType() != QMetaType::fromType<WordPtr>() || !value.value<WordPtr>())
        reject(context, QStringLiteral("expected a word"));
}

Wordbook requireWordbook(const RouteContext &context)
{
    if (context.arguments.metaType() != QMetaType::fromType<Wordbook>())
        reject(context, QStringLiteral("expected a wordbook"));
    Wordbook wordbook = context.arguments.value<Wordbook>();
    // A wordbook with an empty id counts as missing, with the same reason as a wrong type.
    if (wordbook.id().isEmpty())
        reject(context, QStringLiteral("expected a wordbook"));
    return wordbook;
}

void requireTextOrNothing(const RouteContext &context, const QVariant &value, const char *key)
{
    // Unlike requireText, nothing is allowed here and nothing is returned.
    if (!isNothing(value) && value.metaType() != QMetaType::fromType<QString>())
        reject(context, QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
}

QString requireText(const RouteContext &context, const QVariant &value, const char *key)
{
    if (value.metaType() != QMetaType::fromType<QString>())
        rejectValue(context, key, "a text");
    return value.toString();
}

void rejectValue(const RouteContext &context, const char *key, const char *expected)
{
    reject(context, QStringLiteral("\"%1\" must be %2").arg(QLatin1String(key), QLatin1String(expected)));
}

} // namespace RouteArguments
