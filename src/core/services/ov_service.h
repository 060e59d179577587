#pragma once
// The four ways to call a service action: with or without the access token, raising failures or
// catching them into the general network message.
#include "services/network/ov_exception.h"
#include "services/network/ov_request.h"
#include "services/ov_callback.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

struct OVServiceOptions
{
    // callFunction and callFunctionWithTryCatch: when false, an error code handed to the failure
    // callback is preceded by the general network message.
    bool ignoreGeneralErrorMessageWhenFailedExists = true;
    // callFunctionWithoutAuthWithTryCatch: when true, a caught failure shows no message.
    bool disableGeneralErrorMessage = false;
};

class OVService
{
public:
    template<typename R>
    using Success = OVCallback<R, boost::json::value>;
    template<typename R>
    using Failed = OVCallback<R, QString>;
    // The result of a catching wrapper: absent after a caught failure.
    template<typename R>
    using Caught = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

    template<typename R = void>
    static QCoro::Task<R> callFunction(QString action, boost::json::object params, std::type_identity_t<Success<R>> success,
                                       std::type_identity_t<Failed<R>> failed = {}, OVServiceOptions options = {})
    {
        OVRequest request;
        OVResponse reply = co_await request.post(std::move(action), std::move(params));
        co_return co_await handle<R>(std::move(reply), success, failed, !options.ignoreGeneralErrorMessageWhenFailedExists);
    }

    template<typename R = void>
    static QCoro::Task<R> callFunctionWithoutAuth(QString action, boost::json::object params, std::type_identity_t<Success<R>> success,
                                                  std::type_identity_t<Failed<R>> failed = {})
    {
        OVRequest request;
        OVResponse reply = co_await request.postWithoutAuth(std::move(action), std::move(params));
        co_return co_await handle<R>(std::move(reply), success, failed, false);
    }

    template<typename R = void>
    static QCoro::Task<Caught<R>> callFunctionWithTryCatch(QString action, boost::json::object params,
                                                           std::type_identity_t<Success<R>> success,
                                                           std::type_identity_t<Failed<R>> failed = {},
                                                           OVServiceOptions options = {})
    {
        std::exception_ptr caught;
        try {
            if constexpr (std::is_void_v<R>) {
                co_await callFunction<R>(std::move(action), std::move(params), success, failed, options);
                co_return;
            } else {
                co_return co_await callFunction<R>(std::move(action), std::move(params), success, failed, options);
            }
        } catch (...) {
            caught = std::current_exception();
        }
        reportCaught(caught);
        showGeneralErrorMessage();
        if (failed)
            co_await failed(QString());
        if constexpr (!std::is_void_v<R>)
            co_return std::nullopt;
    }

    template<typename R = void>
    static QCoro::Task<Caught<R>> callFunctionWithoutAuthWithTryCatch(QString action, boost::json::object params,
                                                                      std::type_identity_t<Success<R>> success,
                                                                      std::type_identity_t<Failed<R>> failed = {},
                                                                      OVServiceOptions options = {})
    {
        std::exception_ptr caught;
        try {
            if constexpr (std::is_void_v<R>) {
                co_await callFunctionWithoutAuth<R>(std::move(action), std::move(params), success, failed);
                co_return;
            } else {
                co_return co_await callFunctionWithoutAuth<R>(std::move(action), std::move(params), success, failed);
            }
        } catch (...) {
            caught = std::current_exception();
        }
        reportCaught(caught);
        if (failed)
            co_await failed(QString());
        if (!options.disableGeneralErrorMessage)
            showGeneralErrorMessage();
        if constexpr (!std::is_void_v<R>)
            co_return std::nullopt;
    }

    // Closes every loading overlay, then shows the network message for 4 seconds.
    static void showGeneralErrorMessage();
    // The protected store does not answer: the session is kept for this run only.
    static void showStoreUnavailableMessage();

    // Prints the kind of a caught failure (never its payload) to the debug output.
    static void reportCaught(const std::exception_ptr &caught);

private:
    template<typename R>
    static QCoro::Task<R> handle(OVResponse reply, const Success<R> &success, const Failed<R> &failed,
                                 bool messageBeforeFailed)
    {
        // The data is handed over, not copied: a lookup reply is a tree of many nodes.
        if (reply.data)
            co_return co_await success(std::move(*reply.data));
        if (failed && reply.errorCode) {
            if (messageBeforeFailed)
                showGeneralErrorMessage();
            co_return co_await failed(*reply.errorCode);
        }
        if (!reply.errorCode)
            throw OVException(QStringLiteral("RESPONSE_FORMAT_ERROR"), QStringLiteral("RESPONSE_FORMAT_ERROR"));
        throw OVException(*reply.errorCode, reply.message());
    }
};
