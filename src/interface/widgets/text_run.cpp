/*
 * Flattens runs into maps for QML, with kind as its enum integer so QML can compare it with
 * TextRun::Kind values; the order and count of the runs are kept.
 */
#include "text_run.h"

#include <QVariantMap>

namespace TextRuns {

QVariantList toVariantList(const QList<TextRun> &runs)
{
    QVariantList out;
    out.reserve(runs.size());
    for (const TextRun &run : runs) {
        out.append(QVariantMap{{QStringLiteral("text"), run.text},
                               {QStringLiteral("kind"), int(run.kind)},
                               {QStringLiteral("lineColor"), run.lineColor}});
    }
    return out;
}

} // namespace TextRuns
