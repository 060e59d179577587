#pragma once
// Where the word repository keeps its three cache files, named by file name: each read whole and
// replaced whole.
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CacheFiles
{
public:
    // Hands the new content to its sink piece by piece; false when a piece was refused.
    using Content = std::function<bool(const std::function<bool(std::string_view piece)> &sink)>;

    virtual ~CacheFiles() = default;
    // The whole file, or none when it cannot be read.
    virtual std::optional<std::string> read(const QString &fileName) = 0;
    // Returns whether the file was replaced; a failure leaves the former file whole.
    virtual bool write(const QString &fileName, const Content &content) = 0;
};
