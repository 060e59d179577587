/*
 * Accepts a locale whenever its language code is en, de or zh, and hands loading to S::load.
 */
#include "i18n/app_localization_delegate.h"

#include "i18n/s.h"

QStringList AppLocalizationDelegate::supportedLanguages()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("zh")};
}

bool AppLocalizationDelegate::isSupported(const QLocale &locale) const
{
    return supportedLanguages().contains(QLocale::languageToCode(locale.language()));
}

bool AppLocalizationDelegate::isSupported(const QString &localeName) const
{
    // The name is cut at the first '_' and then at the first '-', then lower-cased. For example,
    // "zh-Hant_TW" gives "zh-Hant" and then "zh", and "EN_us" gives "en".
    const QString language = localeName.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
    return supportedLanguages().contains(language);
}

QCoro::Task<S *> AppLocalizationDelegate::load(const QString &localeName) const
{
    return S::load(localeName);
}

QCoro::Task<S *> AppLocalizationDelegate::load(const QLocale &locale) const
{
    return S::load(locale);
}

bool AppLocalizationDelegate::shouldReload(const AppLocalizationDelegate &) const
{
    return false;
}
