#pragma once

#include "models/word.h"

#include <QString>
#include <QVariantMap>

// The route "/word": a map of "word" (an entry) and "from" (the origin of the visit, passed on
// when the lookup is recorded).
namespace WordPageRoute {

inline const QString kPath = QStringLiteral("/word");
inline const QString kFromSearch = QStringLiteral("SEARCH");
inline const QString kFromHistory = QStringLiteral("HISTORY");
inline const QString kFromRelated = QStringLiteral("WORDPAGE-RELATED");
inline const QString kFromExplain = QStringLiteral("WORDPAGE-EXPLAIN");

void open(const WordPtr &word, const QString &from);
// Opens the word page of an entry that holds only `headword`.
void openHeadword(const QString &headword, const QString &from);

} // namespace WordPageRoute
