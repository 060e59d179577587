#pragma once
// The status of one asynchronous operation, carried by the states of the state holders.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace NetworkStatusNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(NetworkStatus)

enum class NetworkStatus { initial, loading, succeeded, failed };
Q_ENUM_NS(NetworkStatus)
} // namespace NetworkStatusNs

using NetworkStatus = NetworkStatusNs::NetworkStatus;

// The text form: "NetworkStatus." followed by the value's name.
QString toString(NetworkStatus status);
