/*
 * Starts writing a file range to disk on Linux without waiting; elsewhere it does nothing.
 */
#include "file_writeback.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

void startWriteback(QFileDevice &file, qint64 offset, qint64 length)
{
#ifdef Q_OS_LINUX
    const int fd = file.handle();
    // A missing handle or an empty range skips the call, and its result is ignored.
    if (fd >= 0 && length > 0)
        ::sync_file_range(fd, offset, length, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(file);
    Q_UNUSED(offset);
    Q_UNUSED(length);
#endif
}
