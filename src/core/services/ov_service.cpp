/*
 * Shows the service client's user messages through the Feedback attached to OVCore, and writes the
 * kind of a caught failure to the debug output.
 */
#include "services/ov_service.h"

#include "i18n/s.h"
#include "services/feedback.h"
#include "services/network/ov_core.h"
#include "services/network/service_errors.h"
#include "services/network/service_log.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

namespace {
Feedback *feedback()
{
    // Without an attached feedback a message is only warned about, not shown; both show functions
    // then do nothing further.
    Feedback *feedback = OVCore::instance().feedback();
    if (!feedback)
        qCWarning(lcService) << "no feedback attached to the service core; a message goes unshown";
    return feedback;
}
} // namespace

void OVService::showGeneralErrorMessage()
{
    if (Feedback *to = feedback()) {
        to->closeAllLoading();
        // The network message stays for 4000 ms; the store message below stays for 6000 ms.
        to->showMessage(S::current().network_issue_please_check(), 4000);
    }
}

void OVService::showStoreUnavailableMessage()
{
    if (Feedback *to = feedback())
        to->showMessage(S::current().secure_store_unavailable(), 6000);
}

void OVService::reportCaught(const std::exception_ptr &caught)
{
    try {
        // Rethrowing sorts the failure by type: OVException prints its code, HttpClientError its
        // network error and status, any other standard exception its demangled type name and text.
        std::rethrow_exception(caught);
    } catch (const OVException &e) {
        qCDebug(lcService) << "service call failed:" << e.errorCode();
    } catch (const HttpClientError &e) {
        qCDebug(lcService) << "service call failed: HTTP client" << e.networkError() << e.status();
    } catch (const std::exception &e) {
        qCDebug(lcService).noquote() << "service call failed:" << QString::fromStdString(boost::core::demangle(typeid(e).name()))
                                     << "-" << e.what();
    } catch (...) {
        qCDebug(lcService) << "service call failed";
    }
}
