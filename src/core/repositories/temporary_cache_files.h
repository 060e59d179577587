#pragma once
// The application's cache files: in its temporary folder, each replaced atomically.
#include "repositories/cache_files.h"

class TemporaryCacheFiles : public CacheFiles
{
public:
    std::optional<std::string> read(const QString &fileName) override;
    bool write(const QString &fileName, const Content &content) override;
};
