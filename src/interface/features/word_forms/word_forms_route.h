#pragma once

#include "models/word.h"
#include "models/word_pos.h"
#include "routers/router.h"

#include <QString>
#include <QVariantMap>

// The route "/word/forms": a map of "word" (an entry), "wordPos" (its part of speech) and "lex"
// (the lexeme whose forms are shown).
namespace WordFormsRoute {

inline const QString kPath = QStringLiteral("/word/forms");

QVariantMap arguments(const WordPtr &word, const WordPosPtr &wordPos, const QString &lex);
void open(const WordPtr &word, const WordPosPtr &wordPos, const QString &lex);
// The page; arguments of another type are refused.
PageRoute page(const RouteContext &context);

} // namespace WordFormsRoute
