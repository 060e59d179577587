#pragma once

#include <QString>

// The route "/translated": the translation page, given the text to translate as a text.
namespace TranslatedPageRoute {

inline const QString kPath = QStringLiteral("/translated");

void open(const QString &text);

} // namespace TranslatedPageRoute
