#pragma once

#include "models/word.h"
#include "models/word_pos.h"
#include "routers/router.h"

#include <QString>
#include <QVariantMap>

class WordRepository;

// The route "/word/forms": a map of "word" (an entry), "wordPos" (its part of speech) and "lex"
// (the lexeme whose forms are shown).
namespace WordFormsRoute {

inline constexpr const char *kPath = "/word/forms";

QVariantMap arguments(const WordPtr &word, const WordPosPtr &wordPos, const QString &lex);
// The page; arguments of another type are refused.
PageSpec page(const RouteContext &context);
// What the forms chips do: ask for the forms of the lexeme and push the page at once; the page
// shows a placeholder until they are stored.
void open(WordRepository &repository, const WordPtr &word, const WordPosPtr &wordPos, const QString &lex);

} // namespace WordFormsRoute
