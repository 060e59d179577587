#include "repositories/user_repository.h"

#include "i18n/s.h"
#include "models/json_writer.h"
#include "models/word.h"
#include "platform/frame_scheduler.h"
#include "platform/preferences.h"
#include "services/feedback.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/service_errors.h"
#include "services/ov_service.h"
#include "util/json_fields.h"
#include "util/json_text.h"
#include "util/run_detached.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <exception>
#include <stdexcept>

namespace {

constexpr int kSendTimeoutMs = 10000;
constexpr int kToastMs = 4000;

QString describe(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown failure");
}

// The configuration may outlive the repository that set it; then the forced sign-out tells no one.
QCoro::Task<void> onForcedLogout(QPointer<UserRepository> self, Feedback &feedback)
{
    if (!self)
        co_return;
    feedback.showMessage(S::current().logged_out_unexpected_please_re_log_in(), kToastMs);
    // This runs inside the client's token refresh, and a fetch started here would wait for that
    // very refresh to end. Fetch on the next turn of the loop, once it has.
    QTimer::singleShot(0, self, [self]() { runDetached(self->fetchSelf(), self); });
}

} // namespace

UserRepository::UserRepository(OVAuth &auth, Feedback &feedback, CacheCheck cacheCheck, QObject *parent)
    : QObject(parent), m_auth(auth), m_feedback(feedback), m_cacheCheck(std::move(cacheCheck))
{
    if (!m_cacheCheck)
        throw std::invalid_argument("UserRepository needs a cache check");
}

QVariant UserRepository::meValue() const
{
    return m_me ? QVariant::fromValue(*m_me) : QVariant();
}

std::optional<HeldUserRecord> UserRepository::heldUserRecord() const
{
    if (!m_me)
        return std::nullopt;
    return HeldUserRecord{m_me->id()};
}

QCoro::Task<void> UserRepository::signIn()
{
    // One at a time: a tap while a sign-in runs waits for it instead of starting another session.
    co_await m_signIn.run([this] { return signInSteps(); });
}

QCoro::Task<void> UserRepository::signInSteps()
{
    // The feedback is only reached while the repository lives, and it outlives the repository.
    const std::function<QCoro::Task<void>()> forced = [self = QPointer<UserRepository>(this), &feedback = m_feedback]() {
        // The record is the ended session's: it goes now, not when the new user's arrives (a fetch
        // that fails would leave the account's wordbooks and history under the anonymous session).
        if (self) {
            ++self->m_forcedSignOuts;
            self->clearCachedSelf();
            Q_EMIT self->changed();
        }
        return onForcedLogout(self, feedback);
    };
    OVCore::instance().init({{QStringLiteral("timeout"), kSendTimeoutMs}, {QStringLiteral("onForcedLogout"), forced}});

    std::exception_ptr failure;
    bool keepLogin = false;
    try {
        const std::optional<OVAuthState> state = co_await m_auth.getAuthState();
        bool expired = true;
        if (state) {
            const bool stale = co_await m_auth.hasExpiredAuthState();
            expired = stale;
        }
        if (expired) {
            clearCachedSelf();
            const OVAuthState fresh = co_await m_auth.signInAnonymously();
            Q_UNUSED(fresh);
        } else {
            loadCachedSelfIfExists();
        }
        const quint64 forcedBefore = m_forcedSignOuts;
        std::exception_ptr fetchFailure;
        co_await fetchSelf(fetchFailure);
        if (!m_me && m_forcedSignOuts != forcedBefore) {
            // The stored login ended on the way (its refresh refused) and a new anonymous session
            // took its place: that session's record is the one to fetch, not a third session's.
            fetchFailure = nullptr;
            co_await fetchSelf(fetchFailure);
        }
        if (m_me && fetchFailure && isTransientFailure(fetchFailure)) {
            // Started offline on the cached record: once the service answers again, the record
            // (and with it the history and the settings) is fetched afresh.
            OVCore::instance().afterNextReply([self = QPointer<UserRepository>(this)]() {
                if (self)
                    runDetached(self->fetchSelf(), self);
            });
        }
        if (!m_me) {
            // A failure that says nothing against the stored login (the service out of reach, its
            // reply or the record in it unreadable) must not cost an e-mail or WeChat login: the
            // caller's retry signs in with it again.
            keepLogin = !expired && isTransientFailure(fetchFailure);
            throw std::runtime_error("Failed to fetch self");
        }
        FrameScheduler::instance().afterNextFrame([self = QPointer<UserRepository>(this)]() {
            if (self)
                self->m_cacheCheck(self->m_settings);
        });
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }

    qDebug().noquote() << "Faile in Sign in" << describe(failure);
    m_feedback.showMessage(S::current().network_issue_please_check(), kToastMs);
    if (keepLogin)
        co_return;
    const OVAuthState fallback = co_await m_auth.signInAnonymously();
    Q_UNUSED(fallback);
}

QCoro::Task<void> UserRepository::fetchSelf()
{
    std::exception_ptr failure;
    co_await fetchSelf(failure);
}

QCoro::Task<void> UserRepository::fetchSelf(std::exception_ptr &failure)
{
    const auto onData = [this](const boost::json::value &data) {
        const boost::json::object &reply = JsonFields::requireObject(data, "user.selfWithoutWordbookMap data");
        const boost::json::value *user = reply.if_contains("user");
        if (!user)
            throw JsonFormatError("user.selfWithoutWordbookMap: \"user\" is missing");
        Me me = Me::fromJSON(*user);
        // Both are read before either is kept: a reply without settings changes nothing.
        const boost::json::value *settings = reply.if_contains("settings");
        if (!settings || !settings->is_object())
            throw JsonFormatError("user.selfWithoutWordbookMap: \"settings\" must be an object");
        setMe(std::move(me));
        m_settings = settings->get_object();
        Q_EMIT changed();
        FrameScheduler::instance().afterNextFrame([self = QPointer<UserRepository>(this)]() {
            if (!self)
                return;
            qDebug().noquote() << "Me:" << (self->m_me && self->m_me->id() ? *self->m_me->id() : QStringLiteral("none"));
            self->updateCachedSelf();
        });
    };
    // What callFunctionWithTryCatch does without a failure callback, keeping the failure.
    try {
        co_await OVService::callFunction(QStringLiteral("user.selfWithoutWordbookMap"), {}, onData);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        OVService::reportCaught(failure);
        OVService::showGeneralErrorMessage();
    }
}

QCoro::Task<void> UserRepository::recordWordLookup(const Word &word, const QString &from)
{
    return recordWordLookup(word.id(), from);
}

QCoro::Task<void> UserRepository::recordWordLookup(std::optional<QString> wordId, QString from)
{
    boost::json::object params;
    params["deEntryId"] = JsonFields::textOrNull(wordId);
    params["from"] = from.toStdString();
    const auto onData = [self = QPointer<UserRepository>(this)](const boost::json::value &data) {
        const boost::json::value *user =
            JsonFields::requireObject(data, "user.recordLookup data").if_contains("user");
        if (!user)
            throw JsonFormatError("user.recordLookup: \"user\" is missing");
        Me me = Me::fromJSON(*user);
        if (!self)
            return;
        self->setMe(std::move(me));
        Q_EMIT self->changed();
    };
    co_await OVService::callFunctionWithTryCatch(QStringLiteral("user.recordLookup"), std::move(params), onData);
}

QCoro::Task<void> UserRepository::signOut()
{
    // A sign-in still running would bring back the session being ended; one asked for while this
    // runs waits for it (and shares its outcome) instead of making a second anonymous session.
    while (m_signIn.running())
        co_await m_signIn.join();
    co_await m_signIn.run([this] { return signOutSteps(); });
}

QCoro::Task<void> UserRepository::signOutSteps()
{
    co_await m_auth.signOut();
    clearCachedSelf();
    // The ended account leaves the screens now, whether or not the next session can be had.
    Q_EMIT changed();
    const OVAuthState fresh = co_await m_auth.signInAnonymously();
    Q_UNUSED(fresh);
    co_await fetchSelf();
}

void UserRepository::updateCachedSelf()
{
    if (!m_me)
        return;
    Preferences::instance().setString(kCachedSelfKey, QString::fromStdString(JsonWriter::serialize(m_me->toJson())));
}

bool UserRepository::loadCachedSelfIfExists()
{
    const std::optional<QString> text = Preferences::instance().getString(kCachedSelfKey);
    if (!text)
        return false;
    try {
        setMe(Me::fromJSON(JsonText::parse(text->toStdString())));
    } catch (const std::exception &e) {
        qDebug().noquote() << "Dropped an unreadable cached user record:" << e.what();
        Preferences::instance().remove(kCachedSelfKey);
        return false;
    }
    Q_EMIT changed();
    return true;
}

void UserRepository::setMe(std::optional<Me> me)
{
    const std::optional<QString> before = m_me ? m_me->id() : std::nullopt;
    m_me = std::move(me);
    if ((m_me ? m_me->id() : std::nullopt) != before)
        Q_EMIT userIdChanged();
}

void UserRepository::clearCachedSelf()
{
    setMe(std::nullopt);
    Preferences::instance().remove(kCachedSelfKey);
}
