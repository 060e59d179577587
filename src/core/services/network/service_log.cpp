/*
 * Defines the logging category that the service client writes its debug lines to.
 */
#include "services/network/service_log.h"

Q_LOGGING_CATEGORY(lcService, "orvane.service")
