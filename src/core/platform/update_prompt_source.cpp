/*
 * Fetches and reads the newest release for the two mobile sources. Both newestRelease()
 * implementations download through the shared fetch() and pass the body to their static parse(),
 * which can also be called on its own. A network error or an unreadable body gives no release. The
 * Android feed is XML with one item per release; the iOS lookup is JSON, of which the first result
 * is taken.
 */
#include "update_prompt_source.h"

#include "update_prompt.h"
#include "util/json_fields.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <boost/json/parse.hpp>

#include <memory>

namespace {

// Transfer timeout: 15 s without any data aborts the request, which then counts as a failure.
constexpr int kTimeoutMs = 15000;

QCoro::Task<std::optional<QByteArray>> fetch(QUrl url)
{
    // One manager for all fetches, created on first use and kept for the rest of the process.
    static QNetworkAccessManager *network = new QNetworkAccessManager;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTimeoutMs);
    // Redirects are followed except from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // Owned here, so the reply is deleted when the coroutine ends, on success and on failure.
    std::unique_ptr<QNetworkReply> reply(network->get(request));
    co_await reply.get();
    if (reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    co_return reply->readAll();
}

} // namespace

std::optional<PublishedRelease> AppcastUpdateSource::parse(const QByteArray &xml, const QString &os)
{
    QXmlStreamReader reader(xml);
    std::optional<PublishedRelease> newest;
    PublishedRelease item;
    bool inItem = false;
    // suits starts true for each item, so an item whose enclosure names no os matches every
    // platform.
    bool suits = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            if (name == u"item") {
                inItem = true;
                suits = true;
                item = {};
            } else if (inItem && name == u"enclosure") {
                const QXmlStreamAttributes attributes = reader.attributes();
                for (const QXmlStreamAttribute &a : attributes) {
                    // Within an enclosure, shortVersionString wins over version in either order,
                    // and the first url attribute is kept.
                    if (a.name() == u"version" && item.version.isEmpty())
                        item.version = a.value().toString();
                    else if (a.name() == u"shortVersionString")
                        item.version = a.value().toString();
                    else if (a.name() == u"os")
                        suits = a.value().compare(os, Qt::CaseInsensitive) == 0;
                    else if (a.name() == u"url" && item.link.isEmpty())
                        item.link = QUrl(a.value().toString());
                }
            } else if (inItem && name == u"shortVersionString") {
                // As with the attributes, a shortVersionString element replaces any version, while
                // a version element fills only an empty one.
                item.version = reader.readElementText().trimmed();
            } else if (inItem && name == u"version" && item.version.isEmpty()) {
                item.version = reader.readElementText().trimmed();
            } else if (inItem && name == u"description") {
                item.releaseNotes = reader.readElementText().trimmed();
            } else if (inItem && name == u"link") {
                // A link element replaces any url taken from the enclosure.
                item.link = QUrl(reader.readElementText().trimmed());
            }
        } else if (reader.isEndElement() && reader.name() == u"item") {
            inItem = false;
            // The highest suitable version wins, e.g. items 1.9 and 1.10 give 1.10; on a tie the
            // first item seen stays.
            if (suits && !item.version.isEmpty()
                && (!newest || UpdatePrompt::compareVersions(item.version, newest->version) > 0))
                newest = item;
        }
    }
    // An XML error anywhere discards even suitable items already read.
    if (reader.hasError())
        return std::nullopt;
    return newest;
}

QCoro::Task<std::optional<PublishedRelease>> AppcastUpdateSource::newestRelease()
{
    auto request = fetch(m_feed);
    const std::optional<QByteArray> body = co_await std::move(request);
    if (!body)
        co_return std::nullopt;
    co_return parse(*body, kOs);
}

std::optional<PublishedRelease> AppStoreUpdateSource::parse(const QByteArray &json)
{
    boost::system::error_code error;
    const boost::json::value reply =
        boost::json::parse(std::string_view(json.constData(), size_t(json.size())), error);
    if (error || !reply.is_object())
        return std::nullopt;
    const boost::json::value *results = reply.get_object().if_contains("results");
    // Only the first result is used; none when the list is empty or its first entry is not an
    // object.
    if (!results || !results->is_array() || results->get_array().empty()
        || !results->get_array().front().is_object())
        return std::nullopt;
    const boost::json::object &first = results->get_array().front().get_object();
    // The lookup supplies no notes here, so each release carries kReleaseNotes; a missing
    // trackViewUrl leaves an empty link that the prompt will not open.
    PublishedRelease release{
        JsonFields::textIn(first.if_contains("version")).value_or(QString()), kReleaseNotes,
        QUrl(JsonFields::textIn(first.if_contains("trackViewUrl")).value_or(QString()))};
    // A result without a version is not a release.
    if (release.version.isEmpty())
        return std::nullopt;
    return release;
}

QCoro::Task<std::optional<PublishedRelease>> AppStoreUpdateSource::newestRelease()
{
    QUrl url(QStringLiteral("https://itunes.apple.com/lookup"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("bundleId"), m_packageName);
    query.addQueryItem(QStringLiteral("country"), m_country);
    url.setQuery(query);
    auto request = fetch(url);
    const std::optional<QByteArray> body = co_await std::move(request);
    if (!body)
        co_return std::nullopt;
    co_return parse(*body);
}
