// The hand-written part of `S`: the instance and the change of language. The accessors are
// generated from the catalogs.
#include "i18n/s.h"

#include "i18n/message_catalogs.h"

#include <QLocale>

namespace {
bool g_loaded = false;
}

S &S::current()
{
    static S *instance = new S;
    return *instance;
}

bool S::isLoaded()
{
    return g_loaded;
}

QCoro::Task<S *> S::load(QString localeName)
{
    const QString name = MessageCatalogs::canonicalizedLocale(localeName);
    co_await initializeMessages(name);
    // Even without a catalog the name becomes current: every accessor then falls back to English.
    MessageCatalogs::instance().setDefaultLocale(name);
    g_loaded = true;
    S &s = current();
    Q_EMIT s.changed();
    co_return &s;
}

QCoro::Task<S *> S::load(const QLocale &locale)
{
    // QLocale always carries a territory; "de_CH", "zh_TW", "en_GB".
    return load(locale.name());
}
