#pragma once
// The application's cache files, except that a write of the file named in `interrupt` stops where
// a process killed between writing the new content and renaming it over the file would: the new
// content lies beside the file under a temporary name, and the write fails.
#include "repositories/temporary_cache_files.h"

#include <QStringList>

#include <optional>

class InterruptedCacheFiles final : public CacheFiles
{
public:
    std::optional<QString> interrupt;
    // The temporary files the interrupted writes left.
    QStringList leftovers;

    std::optional<std::string> read(const QString &fileName) override;
    bool write(const QString &fileName, const Content &content) override;

private:
    TemporaryCacheFiles m_files;
};
