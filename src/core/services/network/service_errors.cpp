/*
 * Sorts a caught failure into transient or not by rethrowing it and matching its type.
 */
#include "services/network/service_errors.h"

#include "services/network/ov_exception.h"
#include "util/json_format_error.h"

bool isTransientFailure(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    // Any type not listed, and any OVException code other than "RESPONSE_FORMAT_ERROR", is not
    // transient.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &) {
        return true;
    } catch (const JsonFormatError &) {
        return true;
    } catch (const OVException &e) {
        return e.errorCode() == QLatin1String("RESPONSE_FORMAT_ERROR");
    } catch (...) {
    }
    return false;
}
