#pragma once
// Where the word repository keeps its three cache files, named by file name: each read whole and
// replaced whole.
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class CacheFiles
{
public:
    virtual ~CacheFiles() = default;
    // The whole file, or none when it cannot be read.
    virtual std::optional<std::string> read(const QString &fileName) = 0;
    // Returns whether the file was replaced; a failure leaves the former file whole.
    virtual bool write(const QString &fileName, std::string_view bytes) = 0;
};
