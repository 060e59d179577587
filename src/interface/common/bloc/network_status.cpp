/*
 * Gives a NetworkStatus its text form through Qt's meta-enum, such as "NetworkStatus.loading".
 */
#include "network_status.h"

#include <QMetaEnum>

QString toString(NetworkStatus status)
{
    const auto meta = QMetaEnum::fromType<NetworkStatus>();
    return QStringLiteral("NetworkStatus.") + QLatin1String(meta.valueToKey(int(status)));
}
