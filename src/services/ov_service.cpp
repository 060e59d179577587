/*
 * Shows the app's network and secure-store toasts, lets a single observer hear each general
 * network message, and logs a caught exception by its kind. The general message first closes every
 * loading overlay, then shows its text for 4000 ms, then calls the observer if one is set.
 */
#include "services/ov_service.h"

#include "common/overlay/toast_layer.h"
#include "i18n/s.h"
#include "services/network/service_errors.h"
#include "services/network/service_log.h"

namespace {
std::function<void()> &observer()
{
    // One observer per process, empty until set; each set replaces the previous one, and an empty
    // function turns observing off.
    static std::function<void()> fn;
    return fn;
}
} // namespace

void OVService::showGeneralErrorMessage()
{
    ToastLayer::instance().closeAllLoading();
    ToastLayer::instance().showText(S::current().network_issue_please_check(), 4000);
    if (observer())
        observer()();
}

void OVService::showStoreUnavailableMessage()
{
    ToastLayer::instance().showText(S::current().secure_store_unavailable(), 6000);
}

void OVService::setGeneralErrorMessageObserver(std::function<void()> fn)
{
    observer() = std::move(fn);
}

void OVService::reportCaught(const std::exception_ptr &caught)
{
    try {
        // Rethrowing the stored exception lets the handlers below sort it by type; they are tried
        // in order, so a type caught by an earlier handler never reaches a later one.
        std::rethrow_exception(caught);
    } catch (const OVException &e) {
        qCDebug(lcService) << "service call failed:" << e.errorCode();
    } catch (const HttpClientError &e) {
        qCDebug(lcService) << "service call failed: HTTP client" << e.networkError() << e.status();
    } catch (const std::exception &e) {
        qCDebug(lcService) << "service call failed:" << typeid(e).name();
    } catch (...) {
        qCDebug(lcService) << "service call failed";
    }
}
