#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QCoreApplication;

// Follows the system language: picks the first preferred language the program speaks, loads its
// texts into `S`, and does so again whenever the application hears that the system locale changed.
class Localization : public QObject
{
    Q_OBJECT
public:
    using PreferredLanguages = std::function<QStringList()>;

    static Localization &instance();

    // Loads the texts of the system language and follows its changes. Call once at start-up,
    // before the first page is built.
    static void install(QCoreApplication &app);

    // The first of `preferred` (BCP 47 or POSIX names, most preferred first) whose language is
    // zh, de or en, as that code; "zh" when none is.
    static QString resolveLanguage(const QStringList &preferred);

    // The language the texts are in, "" before the first load.
    QString language() const { return m_language; }

    // Resolves the language again and loads it. Runs on install and on every locale change.
    void reload();

    // Where the preferred languages come from; the system's by default (QLocale::uiLanguages).
    void setPreferredLanguages(PreferredLanguages source);

Q_SIGNALS:
    void languageChanged(const QString &language);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Localization();

    PreferredLanguages m_preferredLanguages;
    QString m_language;
    bool m_installed = false;
};
