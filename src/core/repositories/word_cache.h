#pragma once
// The word repository's three cache files: their maps, trims, encoding and decoding, and the
// atomic file writes.
#include "models/word.h"
#include "models/insertion_ordered_map.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Entry id → entry; entries without an id share the absent key.
using WordIdBriefMap = InsertionOrderedMap<std::optional<QString>, WordPtr>;
// Headword → full entry.
using WordWDetailsMap = InsertionOrderedMap<QString, WordPtr>;
// Search text → result list.
using SearchResultsMap = InsertionOrderedMap<QString, QList<WordPtr>>;

namespace WordCache {

inline const QString kWordIdBriefMapFile = QStringLiteral("/ovdedict_wordIdBriefMapCache.json");
inline const QString kWordWDetailsMapFile = QStringLiteral("/ovdedict_wordWDetailsMapCache.json");
inline const QString kSearchResultsFile = QStringLiteral("/ovdedict_searchResultsCache.json");

// Above its limit, the id map drops its oldest 1000 entries.
inline constexpr std::size_t kWordIdBriefMapLimit = 5000;
inline constexpr std::size_t kWordIdBriefMapDrop = 1000;
// Above its limit, the details map drops its oldest 500 entries.
inline constexpr std::size_t kWordWDetailsMapLimit = 1000;
inline constexpr std::size_t kWordWDetailsMapDrop = 500;
// Above its limit, the search results keep their oldest 500 texts only.
inline constexpr std::size_t kSearchResultsLimit = 1000;
inline constexpr std::size_t kSearchResultsKeep = 500;

// Each returns whether it trimmed.
bool trim(WordIdBriefMap &map);
bool trim(WordWDetailsMap &map);
bool trim(SearchResultsMap &map);

// Takes the text in pieces; returns false when it could not, which ends the writing.
using TextSink = std::function<bool(std::string_view piece)>;

// One JSON object, keys in the map's order. An entry without an id has no key it could be written
// under and is left out; it comes back the next time it is looked up.
std::string encode(const WordIdBriefMap &map);
std::string encode(const WordWDetailsMap &map);
std::string encode(const SearchResultsMap &map);
// The same text, handed on in pieces of about a megabyte as it is written; returns whether the
// sink took them all.
bool encode(const WordIdBriefMap &map, const TextSink &sink);
bool encode(const WordWDetailsMap &map, const TextSink &sink);
bool encode(const SearchResultsMap &map, const TextSink &sink);

// Throw on anything but a JSON object of valid entries (JsonFormatError, or boost::system::system_error
// for text that is not JSON); nothing partly read is returned.
WordIdBriefMap decodeWordIdBriefMap(std::string_view bytes);
WordWDetailsMap decodeWordWDetailsMap(std::string_view bytes);
SearchResultsMap decodeSearchResults(std::string_view bytes);

// The file's path in the application's temporary folder; empty when that folder is unavailable.
QString filePath(const QString &fileName);

// The whole file, or none when it cannot be read.
std::optional<std::string> readFile(const QString &path);

// Replaces the file atomically: the new content is written beside it and only then renamed over
// it, so a failure at any point leaves the former file whole. Temporary files that an earlier,
// interrupted write of the same file left beside it are removed first. Returns whether the file was
// replaced.
bool writeFile(const QString &path, std::string_view bytes);
// The same, with the content handed to the sink by `write`, which returns whether all of it was
// written. Each piece goes to the disk while the next is made.
bool writeFile(const QString &path, const std::function<bool(const TextSink &sink)> &write);

} // namespace WordCache
