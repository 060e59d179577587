#pragma once

#include <QString>

class Wordbook;

// The wordbooks page ("/user/wordbooks"), one wordbook's page ("/user/wordbooks/wordbook") and its
// export request page ("/user/wordbook/export"); the last two take the wordbook itself.
namespace WordbooksRoute {
inline const QString kPath = QStringLiteral("/user/wordbooks");
void open();
} // namespace WordbooksRoute

namespace WordbookPageRoute {
inline const QString kPath = QStringLiteral("/user/wordbooks/wordbook");
void open(const Wordbook &wordbook);
} // namespace WordbookPageRoute

namespace ExportWordbookRoute {
inline const QString kPath = QStringLiteral("/user/wordbook/export");
void open(const Wordbook &wordbook);
} // namespace ExportWordbookRoute
