/*
 * Compares wordbook times by millisecond instant, then by microsecond field; equality also needs
 * the same zone flag.
 */
#include "wordbook_word.h"

namespace WordbookTime {

bool equal(const IsoTime::Instant &a, const IsoTime::Instant &b)
{
    return a.hasZone == b.hasZone && compareInstants(a, b) == 0;
}

int compareInstants(const IsoTime::Instant &a, const IsoTime::Instant &b)
{
    const qint64 am = a.time.toMSecsSinceEpoch();
    const qint64 bm = b.time.toMSecsSinceEpoch();
    if (am != bm)
        return am < bm ? -1 : 1;
    // Within the same millisecond, the microsecond fields decide, and their difference gives the
    // sign.
    return a.microsecond - b.microsecond;
}

} // namespace WordbookTime
