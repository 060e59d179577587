#pragma once

#include "models/wordbook.h"
#include "router.h"

// Type checks of the arguments a route takes; a mismatch throws RouteArgumentError, which the
// router turns into the not-found page instead of a page built from the wrong data.
namespace RouteArguments {

QUrl page(const char *pathUnderSources);
PageRoute placeholder(const RouteContext &context);

// A text, or nothing.
QString optionalText(const RouteContext &context);
// A map from text to value.
QVariantMap requireMap(const RouteContext &context);
void requireWord(const RouteContext &context, const QVariant &value);
// A wordbook read from the service.
Wordbook requireWordbook(const RouteContext &context);
void requireTextOrNothing(const RouteContext &context, const QVariant &value, const char *key);
QString requireText(const RouteContext &context, const QVariant &value, const char *key);
[[noreturn]] void rejectValue(const RouteContext &context, const char *key, const char *expected);

// A shared record (an entry, a part of speech) of exactly the type Ptr, not null.
template <class Ptr>
Ptr requireShared(const RouteContext &context, const QVariant &value, const char *key, const char *expected)
{
    if (value.metaType() != QMetaType::fromType<Ptr>() || !value.value<Ptr>())
        rejectValue(context, key, expected);
    return value.value<Ptr>();
}

} // namespace RouteArguments
