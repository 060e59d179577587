#pragma once

#include <QLocale>
#include <QStringList>
#include <qcoro/qcorotask.h>

class S;

// Makes the texts of `S` available in the languages it has catalogs for.
class AppLocalizationDelegate
{
public:
    // Language codes, in this order.
    static QStringList supportedLanguages();

    // Only the language counts: country, script and variant are ignored.
    bool isSupported(const QLocale &locale) const;
    bool isSupported(const QString &localeName) const;
    QCoro::Task<S *> load(const QString &localeName) const;
    QCoro::Task<S *> load(const QLocale &locale) const;
    // The texts never need loading again just because a new delegate was made.
    bool shouldReload(const AppLocalizationDelegate &old) const;
};
