/*
 * Holds one translation request per page. The source text is cut to the bound and sent once, and
 * the reply or a fallback message is stored for the page. QML-made models get their text through
 * setInitialSourceText and send on componentComplete; the text constructor sends at once. m_sent
 * lets send run at most once. finish ends loading and notifies unless dispose was called.
 */
#include "translated_page_view_model.h"

#include "common/overlay/toast_layer.h"
#include "common/ui_utils/theme_utils.h"
#include "features/search/page/text_bound.h"
#include "features/word/word_page_route.h"
#include "i18n/s.h"
#include "services/ov_service.h"
#include "util/json_fields.h"
#include "util/run_detached.h"
#include "widgets/tapable_word_text_span_builder.h"

#include <QPointer>

namespace json = boost::json;

TranslatedPageViewModel::TranslatedPageViewModel(QObject *parent) : QObject(parent) {}

TranslatedPageViewModel::TranslatedPageViewModel(std::optional<QString> text, QObject *parent)
    : QObject(parent)
{
    if (text) {
        m_sourceText = bounded(*text);
        m_hasText = true;
    }
    send();
}

void TranslatedPageViewModel::componentComplete()
{
    send();
}

void TranslatedPageViewModel::setInitialSourceText(const QVariant &text)
{
    // Ignored once the request has gone out, so the text the page shows stays the one that was
    // sent.
    if (m_sent)
        return;
    // Only a string counts as text. An undefined or other value leaves the page with nothing to
    // translate, and send then shows the no-translation message.
    m_hasText = text.metaType() == QMetaType::fromType<QString>();
    m_sourceText = m_hasText ? bounded(text.toString()) : QString();
    Q_EMIT changed();
}

QString TranslatedPageViewModel::bounded(const QString &text)
{
    QString kept = TextBound::cut(text);
    if (kept.size() < text.size())
        ToastLayer::instance().showText(S::current().text_too_long_first_5000_characters_kept(),
                                        TextBound::kCutToastMs);
    return kept;
}

bool TranslatedPageViewModel::isChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        // A single ideograph is enough, so a German sentence that quotes one Chinese character is
        // sent as Chinese.
        return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
    });
}

QList<TextRun> TranslatedPageViewModel::runs() const
{
    // With no translation yet, or after a failure, there are no runs and the span builder is not
    // called.
    if (m_translation.isEmpty())
        return {};
    return TapableWordTextSpanBuilder(ThemeUtils::colorC2()).build(m_translation);
}

void TranslatedPageViewModel::send()
{
    if (m_sent)
        return;
    // Set before anything else, so a componentComplete that follows the sending constructor, or a
    // repeated complete, never sends a second request.
    m_sent = true;
    // Nothing to translate: the page says so without asking the service.
    if (!m_hasText || m_sourceText.isEmpty()) {
        finish(S::current().no_translation_available());
        return;
    }
    runDetached(request(), this);
}

QCoro::Task<void> TranslatedPageViewModel::request()
{
    // The model may be destroyed while the call is pending, so both callbacks check this guard
    // before touching it.
    QPointer<TranslatedPageViewModel> self(this);
    const bool chinese = isChinese(m_sourceText);
    const QString action = chinese ? QStringLiteral("translate.zhde") : QStringLiteral("translate.dezh");
    // The reply carries the translation under the target language's key: "de" for Chinese input,
    // "zh" for German input.
    const char *field = chinese ? "de" : "zh";
    json::object params;
    params.emplace(chinese ? "zh" : "de", m_sourceText.toStdString());

    OVService::Success<void> onReply = [self, field](json::value data) {
        if (!self)
            return;
        // A reply that is not an object, lacks the field or holds empty text ends as the
        // no-translation message.
        const json::value *value = data.is_object() ? data.get_object().if_contains(field) : nullptr;
        const QString text = JsonFields::textIn(value).value_or(QString());
        self->finish(text.isEmpty() ? S::current().no_translation_available() : text);
    };
    // A failure passes nullopt, which keeps the translation as it was (empty, since only one
    // request is made) and just ends loading.
    OVService::Failed<void> onFailure = [self](QString) {
        if (self)
            self->finish(std::nullopt);
    };
    auto task = OVService::callFunctionWithTryCatch(action, std::move(params), onReply, onFailure);
    co_await std::move(task);
}

void TranslatedPageViewModel::finish(std::optional<QString> translation)
{
    if (translation)
        m_translation = *translation;
    m_isLoading = false;
    // Loading still ends after dispose; only the signal is suppressed.
    if (!m_disposed)
        Q_EMIT changed();
}

void TranslatedPageViewModel::tapWord(const QString &word)
{
    WordPageRoute::openHeadword(word, WordPageRoute::kFromExplain);
}

void TranslatedPageViewModel::dispose()
{
    m_disposed = true;
}
