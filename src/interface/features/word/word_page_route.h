#pragma once

#include "models/word.h"

#include <QString>
#include <QVariantMap>

// The arguments of "/word" and the pushes that open it.
namespace WordPageRoute {

inline const QString kPath = QStringLiteral("/word");
inline const QString kFromSearch = QStringLiteral("SEARCH");
inline const QString kFromHistory = QStringLiteral("HISTORY");
inline const QString kFromRelated = QStringLiteral("WORDPAGE-RELATED");
inline const QString kFromExplain = QStringLiteral("WORDPAGE-EXPLAIN");

QVariantMap arguments(const WordPtr &word, const QString &from);
// Pushes the word page of an entry that holds only `headword`.
void openHeadword(const QString &headword, const QString &from);

} // namespace WordPageRoute
