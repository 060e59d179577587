#pragma once

#include "models/wordbook.h"
#include "router.h"

// Type checks of the arguments a route takes; a mismatch throws RouteArgumentError, which the
// router turns into the not-found page instead of a page built from the wrong data.
namespace RouteArguments {

QUrl page(const char *pathUnderSources);
PageSpec placeholder(const RouteContext &context);

// A text, or nothing.
QString optionalText(const RouteContext &context);
// A map from text to value.
QVariantMap requireMap(const RouteContext &context);
void requireWord(const RouteContext &context, const QVariant &value);
// A wordbook read from the service.
Wordbook requireWordbook(const RouteContext &context);
void requireTextOrNothing(const RouteContext &context, const QVariant &value, const char *key);

} // namespace RouteArguments
