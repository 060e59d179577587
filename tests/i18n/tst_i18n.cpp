/*
 * Checks how the program picks a language, names locales, finds message catalogs and falls back
 * within them, and how the `S` text object serves QML by property name. The tests share the
 * process-wide `Localization`, `S` and `MessageCatalogs` singletons, so most of them first load a
 * language through `loadLanguage`, which waits on the asynchronous `S::load`.
 * `Localization::install` reads the preferred languages from a provider the test sets, resolves
 * them to en, de or zh, and loads the matching texts. The catalog-file tests read each JSON file
 * with boost.json so key order survives, then compare it with `kCatalogKeys` and with the catalog
 * built into the program.
 */
#include <QtTest>

#include "i18n/app_localization_delegate.h"
#include "i18n/localization.h"
#include "i18n/message_catalogs.h"
#include "i18n/message_lookup.h"
#include "i18n/s.h"

#include <boost/json.hpp>
#include <qcoro/qcorotask.h>

#include <array>
#include <memory>

namespace {

// The catalog keys in catalog order: sorted by character code, upper case first.
const char *const kCatalogKeys[] = {
    "ADJ", "ADP", "ADV", "ART", "CONJ", "INTJ", "NOUN", "NUM", "PART", "POS_other", "PP", "PRON",
    "PROPN", "TC", "TC_contract_title", "TC_message", "TC_privacy_title", "TC_second_message",
    "TC_title", "VERB", "VERB_I", "VERB_MODAL", "VERB_R", "VERB_T", "VERB_T_I", "about",
    "above_wordforms_also_match_conditions", "account_information",
    "account_suspended_please_contact_support", "accusative", "active", "add", "add_to_wordbook",
    "added", "added_date", "added_successfully", "adj_flexions", "agree", "and", "antonym",
    "auxiliary_verb", "back", "button_continue", "cancel", "cannot_find_word", "change_password",
    "clear", "close", "comparative", "confirm", "contact_us", "contact_us_if_there_is_problem",
    "course_info_please_checkout_weixin_ovde", "create", "create_wordbook", "created_date",
    "created_successfully", "dative", "default_", "default_wordbook", "definite_article",
    "delete_account", "delete_account_confirm_text", "delete_account_info_text",
    "detailed_explaination", "determiner", "disagree", "dot", "edit", "eg_sentences", "email",
    "email_address", "email_or_password_invalid", "email_sent", "email_taken_please_again",
    "enter_nickname", "error", "exit", "exit_app", "export", "export_succeeded_check_email",
    "export_wordbook", "export_wordbook_text", "feminine", "forgot_password", "future1", "future2",
    "gender", "genitive", "german_dictionary", "hide", "history_records", "i_have_read_and_agree_",
    "imperative", "indicative", "infinitive", "inflection", "intransitive", "less", "link",
    "link_email", "linked", "loading", "log_out", "logged_out",
    "logged_out_unexpected_please_re_log_in", "login", "main_clause", "masculine", "me",
    "mixed_declension", "modify_email_address", "mood", "more", "more_verb_conjugation", "move",
    "move_word_to_other_wordbook", "moved_successfuly", "multiselect", "my_wordbook",
    "my_wordbooks", "name", "network_issue_please_check", "neuter", "nickname", "no",
    "no_translation_available", "nominative", "noncountable", "notification", "noun_flexions",
    "obsolete", "ok", "other", "other_determiner", "other_platforms", "participle", "passive",
    "password", "password_rules", "past", "past_perfect", "perfect", "person", "person_1st",
    "person_2nd", "person_3rd", "phrase", "please_check", "please_confirm",
    "please_enter_email_address", "please_enter_new_password", "please_enter_old_password",
    "please_enter_password", "please_set_password_for_login_with_email", "please_text_word",
    "plural", "polite", "positive", "prefix", "present", "reflexive", "related_words", "remove",
    "removed", "removed_successfully", "rename", "renamed_successfully", "save", "search",
    "search_word", "secure_store_unavailable", "select_all", "select_wordbook", "select_words", "send_password_reset_email",
    "signed_in", "signed_up", "signin", "signin_incompleted", "signin_with_wechat", "signup",
    "singular", "something_went_wrong_please_try_again", "sort_by_addtime", "sort_by_alphabet",
    "strong_declension", "subjunctive", "subjunctive1", "subjunctive2", "submit",
    "subordinate_clause", "superlative", "support_message", "support_message_hint",
    "sure_to_log_out", "sure_to_move_these_words", "sure_to_remove_word_from_list",
    "sure_to_remove_wordbook", "synonym", "synonyms", "syntax", "tense",
    "text_too_long_first_5000_characters_kept", "title_sign_in_sign_up",
    "transitive", "translate", "try_again", "type_words_here", "uncommon", "unverified", "update",
    "update_email", "updated", "used_most_recently", "user_not_exists_please_try_again",
    "verb_conjugation", "verification_email_sent_please_check_email", "verified", "verify",
    "vocabulary", "voice", "vulgar", "we_will_send_password_reset_email_to_registered_email",
    "weak_declension", "wechat", "welcome_to_contact_us",
    "will_automatically_register_if_user_not_exists", "word_stem", "wordcase", "yes",
    "zero_article",
};

// A catalog key and the English text a screen shows for it, the text read as UTF-8.
struct Quote
{
    const char *key;
    const char *english;
};

// English texts as the screens show them, spelling included.
const Quote kEnglishQuotes[] = {
        {"ADJ", "Adjective"},
        {"ADP", "Preposition"},
        {"ADV", "Adverb"},
        {"ART", "Article"},
        {"CONJ", "Conjunction"},
        {"INTJ", "Interjection"},
        {"NOUN", "Noun"},
        {"NUM", "Number"},
        {"PART", "Participle"},
        {"POS_other", "Other"},
        {"PP", "Privacy Policy"},
        {"PRON", "Pronoun"},
        {"PROPN", "Proper Noun"},
        {"TC", "User Agreements"},
        {"TC_contract_title", "User Agreements"},
        {"TC_privacy_title", "Privary Policy"},
        {"TC_title", "Personal Information Protection Guidelines"},
        {"VERB", "Verb"},
        {"VERB_I", "Intransitive verb"},
        {"VERB_MODAL", "Modal verbs"},
        {"VERB_R", "Reflexive verb"},
        {"VERB_T", "Transitive verb"},
        {"VERB_T_I", "Transitive or intransitive verb"},
        {"about", "About"},
        {"above_wordforms_also_match_conditions", "Words above also match conditions: "},
        {"account_information", "Account Information"},
        {"account_suspended_please_contact_support", "Account suspended, please contact customer support."},
        {"accusative", "Accusative"},
        {"active", "Active"},
        {"add_to_wordbook", "Add To Wordbook"},
        {"added", "Added"},
        {"adj_flexions", "Adjective Declination"},
        {"agree", "Agree"},
        {"and", "and"},
        {"button_continue", "Continue"},
        {"cancel", "Cancel"},
        {"cannot_find_word", "Unable to find any word like this."},
        {"clear", "Clear"},
        {"close", "Close"},
        {"comparative", "Comparative"},
        {"confirm", "Confirm"},
        {"contact_us", "Contact Us"},
        {"contact_us_if_there_is_problem", "If you have any questions, please click here to contact customer service"},
        {"course_info_please_checkout_weixin_ovde", "For German courses, please check the WeChat Official Account \"奥凡德语\"."},
        {"create", "Create"},
        {"create_wordbook", "Create Workbook"},
        {"created_successfully", "Created successfully."},
        {"dative", "Dative"},
        {"default_", "Default"},
        {"definite_article", "Definite Articles"},
        {"delete_account", "Delete Account"},
        {"delete_account_info_text", "Account has been deleted."},
        {"detailed_explaination", "Detailed Explaination"},
        {"determiner", "Determiner"},
        {"disagree", "Disagree"},
        {"edit", "Edit"},
        {"email", "mail"},
        {"email_address", "Email Address"},
        {"email_or_password_invalid", "Email or password invalid."},
        {"email_sent", "Email sent."},
        {"email_taken_please_again", "Email address is already taken, please try another."},
        {"exit", "Exit"},
        {"export_succeeded_check_email", "Wordbook exported, please check your inbox in a few minutes."},
        {"export_wordbook", "Export Wordbook"},
        {"export_wordbook_text", "Wordbook will be sent to your email as a text file."},
        {"feminine", "Feminine"},
        {"forgot_password", "Forgot password?"},
        {"future1", "Future I"},
        {"future2", "Future II"},
        {"gender", "Gender"},
        {"genitive", "Genitive"},
        {"german_dictionary", "German Dictionary"},
        {"history_records", "Lookup History"},
        {"i_have_read_and_agree_", "I have read and agreed"},
        {"imperative", "Imperative"},
        {"indicative", "Indicative"},
        {"less", "Less"},
        {"link", "Link"},
        {"link_email", "Link Email"},
        {"linked", "Linked Successfully"},
        {"loading", "Loading"},
        {"log_out", "Log Out"},
        {"logged_out", "Logged out."},
        {"logged_out_unexpected_please_re_log_in", "Logged out unexpectedly, please try log in again."},
        {"login", "Log In"},
        {"main_clause", "Main Clause"},
        {"masculine", "Masculine"},
        {"modify_email_address", "Change Email"},
        {"mood", "Mood"},
        {"more", "More"},
        {"more_verb_conjugation", "More"},
        {"move", "Move"},
        {"move_word_to_other_wordbook", "Move to another wordbook"},
        {"moved_successfuly", "Moved successfully."},
        {"multiselect", "Multi-Select"},
        {"my_wordbook", "My Wordbook"},
        {"my_wordbooks", "My Wordbooks"},
        {"name", "Name"},
        {"network_issue_please_check", "Please check your internet connection."},
        {"neuter", "Neuter"},
        {"nickname", "Nickname"},
        {"no_translation_available", "No translation results yet, please try a longer sentence or phrase."},
        {"nominative", "Nominative"},
        {"noncountable", "Noncountable"},
        {"noun_flexions", "Plural nouns"},
        {"obsolete", "Obsolete"},
        {"other", "Other"},
        {"other_determiner", "Other Determiners"},
        {"passive", "Passive"},
        {"password", "Password"},
        {"password_rules", "Password is case-sensitive, should include at least 8 letters, digits, or special characters like @#_+,.-"},
        {"past", "Past"},
        {"past_perfect", "Past Perfect"},
        {"perfect", "Perfect"},
        {"person", "Person"},
        {"person_1st", "1st Person"},
        {"person_2nd", "2nd Person"},
        {"person_3rd", "3rd Person"},
        {"please_enter_email_address", "Please enten email address."},
        {"please_enter_password", "Please enter password"},
        {"please_set_password_for_login_with_email", "Please set a password for signing in with email."},
        {"plural", "Plural"},
        {"polite", "Polite"},
        {"positive", "Positive"},
        {"present", "Present"},
        {"related_words", "Related Words"},
        {"remove", "Remove"},
        {"removed_successfully", "Removed successfully."},
        {"rename", "Rename"},
        {"renamed_successfully", "Renamed successfully."},
        {"search_word", "Search Words"},
        {"select_all", "Select All"},
        {"select_wordbook", "Select wordbook"},
        {"send_password_reset_email", "Send password reset email."},
        {"signed_in", "Signed in."},
        {"signed_up", "Signed up."},
        {"signin", "Sign In"},
        {"signin_incompleted", "Sign in incompleted"},
        {"signup", "Sign Up"},
        {"singular", "Singular"},
        {"something_went_wrong_please_try_again", "Something went wrong, please try again."},
        {"sort_by_addtime", "Sort by Time"},
        {"sort_by_alphabet", "Sort by A-Z"},
        {"subjunctive1", "Subjunctive I"},
        {"subjunctive2", "Subjunctive II"},
        {"submit", "Submit"},
        {"subordinate_clause", "Subordinate Clause"},
        {"superlative", "Superlative"},
        {"support_message", "Send message to customer service"},
        {"support_message_hint", "If you need a reply, please make sure to leave your contact details."},
        {"sure_to_log_out", "Are you sure you want to log out?"},
        {"sure_to_move_these_words", "Are you sure to move the words selected?"},
        {"sure_to_remove_word_from_list", "Are you sure you want to remove this word from the list?"},
        {"sure_to_remove_wordbook", "Are you sure to remove this wordbook?"},
        {"syntax", "Syntax"},
        {"tense", "Tense"},
        {"title_sign_in_sign_up", "Sign in / Sign up"},
        {"translate", "Translate"},
        {"type_words_here", "Type in words or sentence"},
        {"update", "Update"},
        {"updated", "Updated Successfully"},
        {"used_most_recently", "Most Recent"},
        {"user_not_exists_please_try_again", "Account doesn't exist, please try another."},
        {"verb_conjugation", "Verb Conjugation"},
        {"vocabulary", "Vocabulary"},
        {"we_will_send_password_reset_email_to_registered_email", "A password reset email will be sent to your registered email address."},
        {"wechat", "WeChat"},
        {"welcome_to_contact_us", "Welcome to use the following methods to get in touch with us"},
        {"will_automatically_register_if_user_not_exists", "The email address will automatically be signed up as a new account if user doesn't exist."},
        {"wordcase", "Case"},
        {"zero_article", "Zero Article"},
};

// The keys of `kCatalogKeys` in the same order, for comparing with the keys of a file or a
// catalog.
QStringList catalogKeys()
{
    QStringList keys;
    for (const char *key : kCatalogKeys)
        keys << QString::fromLatin1(key);
    return keys;
}

// Reads a catalog file keeping its key order, which QJsonObject would lose.
std::vector<std::pair<QString, QString>> readCatalogFile(const QString &language)
{
    // The language names the file, e.g. "de" gives messages_de.json under OV_I18N_DIR.
    QFile file(QStringLiteral(OV_I18N_DIR "/messages_%1.json").arg(language));
    // A missing file gives no entries, which the key comparison then reports instead of the read.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The error-code overload does not throw: bad JSON, or a document that is not an object, gives
    // an empty list.
    boost::system::error_code ec;
    const boost::json::value doc = boost::json::parse(file.readAll().toStdString(), ec);
    std::vector<std::pair<QString, QString>> entries;
    if (ec || !doc.is_object())
        return entries;
    // A boost::json::object keeps the document's member order, which is what lets the tests check
    // key order.
    for (const auto &e : doc.as_object()) {
        // A value that is not a string becomes a null QString, which the non-blank check in the
        // test rejects.
        const auto *text = e.value().if_string();
        entries.emplace_back(QString::fromUtf8(e.key().data(), qsizetype(e.key().size())),
                             text ? QString::fromUtf8(text->data(), qsizetype(text->size())) : QString());
    }
    return entries;
}

// Reads the text by property name through Qt's property system, as QML does, instead of through
// the C++ getter; an unknown name gives an invalid QVariant and so an empty string.
QString sText(const char *key)
{
    return S::current().property(key).toString();
}

void loadLanguage(const QString &localeName)
{
    // Blocks until the catalog for `localeName` is loaded.
    S *s = QCoro::waitFor(S::load(localeName));
    // The loaded object must be the current one, since `sText` and the getters read
    // `S::current()`.
    QVERIFY(s == &S::current());
}

} // namespace

class TestI18n : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Replaces the preferred-languages provider before each test, so a provider an earlier test
    // set, such as one holding a reference to that test's local list, is never called again.
    void init() { Localization::instance().setPreferredLanguages({}); }

    // The rows show that the first entry whose language is en, de or zh wins, whatever its region
    // or script and in any letter case; with no such entry the answer is zh.
    void resolvesTheFirstSpokenPreferredLanguage_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("language");
        QTest::newRow("French, then German") << QStringList{"fr-FR", "de-DE"} << "de";
        QTest::newRow("French alone") << QStringList{"fr-FR"} << "zh";
        QTest::newRow("nothing preferred") << QStringList{} << "zh";
        QTest::newRow("British English") << QStringList{"en-GB"} << "en";
        QTest::newRow("Traditional Chinese, Taiwan") << QStringList{"zh-Hant-TW"} << "zh";
        QTest::newRow("Hong Kong") << QStringList{"zh-HK"} << "zh";
        QTest::newRow("Swiss German, POSIX form") << QStringList{"de_CH"} << "de";
        // ja-JP is passed over, and en-US comes before zh-CN, so en wins over the later Chinese
        // entry.
        QTest::newRow("user's order wins over ours") << QStringList{"ja-JP", "en-US", "zh-CN"} << "en";
        QTest::newRow("upper-case language") << QStringList{"DE-AT"} << "de";
    }
    void resolvesTheFirstSpokenPreferredLanguage()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, language);
        QCOMPARE(Localization::resolveLanguage(preferred), language);
    }

    // Only a two-letter language followed by a tail of two or more characters is changed: its
    // first separator becomes "_", and a two-letter tail is upper-cased, e.g. "zh_hk" gives
    // "zh_HK". A longer tail such as "Hant" or "419" keeps its case.
    void canonicalisesLocaleNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("hyphen and lower-case region") << "de-ch" << "de_CH";
        QTest::newRow("already canonical") << "de_CH" << "de_CH";
        QTest::newRow("underscore, lower-case region") << "zh_hk" << "zh_HK";
        QTest::newRow("three-letter region") << "es-419" << "es_419";
        QTest::newRow("script keeps its case") << "zh-Hant" << "zh_Hant";
        // Only the first hyphen becomes an underscore; the one between script and region stays.
        QTest::newRow("script then region") << "zh-Hant-TW" << "zh_Hant-TW";
        // A one-letter tail and a three-letter language leave the name unchanged.
        QTest::newRow("short name unchanged") << "en-u" << "en-u";
        QTest::newRow("bare language") << "de" << "de";
        QTest::newRow("three-letter language unchanged") << "deu-ch" << "deu-ch";
        QTest::newRow("empty") << "" << "";
    }
    void canonicalisesLocaleNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, canonical);
        QCOMPARE(MessageCatalogs::canonicalizedLocale(name), canonical);
    }

    // `initializeMessages` chooses a catalog by the language part alone, in any case and with
    // either separator, and registers at most that one; a language with no catalog returns false
    // and registers nothing.
    void initializeMessagesRegistersTheMatchingCatalog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("registered");
        QTest::newRow("Swiss German by its two letters") << "de_CH" << true << "de";
        QTest::newRow("bare German") << "de" << true << "de";
        QTest::newRow("upper-case name") << "EN_us" << true << "en";
        QTest::newRow("hyphenated Chinese") << "zh-TW" << true << "zh";
        QTest::newRow("bare French") << "fr" << false << "";
        QTest::newRow("French of France") << "fr_FR" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void initializeMessagesRegistersTheMatchingCatalog()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, registered);
        MessageCatalogs catalogs;
        // Blocks until the coroutine ends and compares its result.
        QCOMPARE(QCoro::waitFor(initializeMessages(name, catalogs)), found);
        // Each of the three catalogs must be registered exactly when it is the expected one, so an
        // empty `registered` requires none at all.
        for (const QString catalog : {"de", "en", "zh"})
            QCOMPARE(catalogs.isRegistered(catalog), catalog == registered);
    }

    void delegateSupportsOnlyItsLanguages_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("supported");
        QTest::newRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << true;
        QTest::newRow("French of France") << QLocale(QLocale::French, QLocale::France) << false;
        QTest::newRow("Traditional Chinese") << QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan) << true;
        QTest::newRow("British English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << true;
        QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << false;
    }
    // The QLocale overload and the name overload, e.g. "de_AT", must agree; the rows show that
    // only the language decides.
    void delegateSupportsOnlyItsLanguages()
    {
        QFETCH(QLocale, locale);
        QFETCH(bool, supported);
        const AppLocalizationDelegate delegate;
        QCOMPARE(delegate.isSupported(locale), supported);
        QCOMPARE(delegate.isSupported(locale.name()), supported);
    }

    // Any two delegates report no reload, and the supported languages come in the order en, de,
    // zh.
    void delegateNeverForcesAReload()
    {
        const AppLocalizationDelegate a, b;
        QVERIFY(!a.shouldReload(b));
        QCOMPARE(AppLocalizationDelegate::supportedLanguages(), (QStringList{"en", "de", "zh"}));
    }

    // The unsupported row gets the Chinese title, the same fallback as `resolveLanguage`.
    void windowTitleFollowsTheSystemLanguage_data()
    {
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("title");
        QTest::newRow("English") << QStringList{"en-US"} << "German Dictionary";
        QTest::newRow("German") << QStringList{"de-DE"} << "Deutschwörterbuch";
        QTest::newRow("Chinese") << QStringList{"zh-CN"} << "德语词典";
        QTest::newRow("unsupported") << QStringList{"fr-FR"} << "德语词典";
    }
    void windowTitleFollowsTheSystemLanguage()
    {
        QFETCH(QStringList, preferred);
        QFETCH(QString, title);
        // The lambda holds its own copy of the row's list.
        Localization::instance().setPreferredLanguages([=] { return preferred; });
        Localization::install(*QCoreApplication::instance());
        QCOMPARE(S::current().german_dictionary(), title);
        // The texts are loaded by the time `install` returns, so the getter above already reads
        // the resolved language.
        QVERIFY(S::isLoaded());
    }

    void textsFollowALanguageChangeWhileRunning()
    {
        QStringList preferred{"en-GB"};
        // Unlike the other providers, this one holds a reference, so changing `preferred` below
        // plays a change of the system's languages.
        Localization::instance().setPreferredLanguages([&] { return preferred; });
        Localization::install(*QCoreApplication::instance());
        QCOMPARE(Localization::instance().language(), QStringLiteral("en"));
        QCOMPARE(S::current().cancel(), QStringLiteral("Cancel"));

        QSignalSpy changed(&S::current(), &S::changed);
        QSignalSpy languageChanged(&Localization::instance(), &Localization::languageChanged);
        // "zh-Hans-CN" resolves to zh.
        preferred = {"zh-Hans-CN"};
        QEvent localeChange(QEvent::LocaleChange);
        // `sendEvent` delivers the event at once, so both spies can be read without waiting.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);

        // One language change gives exactly one `changed` signal.
        QCOMPARE(changed.count(), 1);
        // The first argument of the first emission is the new language.
        QCOMPARE(languageChanged.value(0).value(0).toString(), QStringLiteral("zh"));
        QCOMPARE(S::current().cancel(), QStringLiteral("取消"));
        // The property path QML uses sees the new text as well.
        QCOMPARE(sText("cancel"), QStringLiteral("取消"));
    }

    void loadOfAnUnknownLocaleGivesEnglish()
    {
        // Loading German first shows that the English below is a fallback and not a text left from
        // an earlier load.
        loadLanguage("de");
        QCOMPARE(S::current().cancel(), QStringLiteral("Abbrechen"));
        loadLanguage("fr-FR");
        // The default locale keeps the canonical name "fr_FR" even though no catalog matches it;
        // texts then fall back to the English defaults.
        QCOMPARE(MessageCatalogs::instance().defaultLocale(), QStringLiteral("fr_FR"));
        QCOMPARE(S::current().cancel(), QStringLiteral("Cancel"));
        QCOMPARE(S::current().german_dictionary(), QStringLiteral("German Dictionary"));
    }

    void loadOfARegionalLocaleUsesItsLanguage()
    {
        // "de-ch" is stored as "de_CH" and reaches the German catalog by its language.
        loadLanguage("de-ch");
        QCOMPARE(MessageCatalogs::instance().defaultLocale(), QStringLiteral("de_CH"));
        QCOMPARE(S::current().close(), QStringLiteral("Schließen"));
        // The QLocale overload for Chinese of Taiwan yields the zh texts; the returned object is
        // read directly.
        QCOMPARE(QCoro::waitFor(S::load(QLocale(QLocale::Chinese, QLocale::Taiwan)))->close(), QStringLiteral("关闭"));
    }

    void lookupWithoutDefaultLocaleUsesAmericanEnglish()
    {
        // A new `MessageCatalogs` starts with "en_US" as its default locale.
        MessageCatalogs catalogs;
        QVERIFY(QCoro::waitFor(initializeMessages("de", catalogs)));
        // With only German registered, "en_US" finds no catalog, so the lookup returns the default
        // text it was passed.
        QCOMPARE(catalogs.lookup("confirm", "Confirm"), QStringLiteral("Confirm")); // "en_US" finds no catalog
        QCOMPARE(catalogs.defaultLocale(), QStringLiteral("en_US"));
        QVERIFY(QCoro::waitFor(initializeMessages("en", catalogs)));
        QCOMPARE(catalogs.lookup("confirm", "Confirm"), QStringLiteral("Confirm"));
        // Setting "de" as the default locale switches the same lookup to the German catalog.
        catalogs.setDefaultLocale("de");
        QCOMPARE(catalogs.lookup("confirm", "Confirm"), QStringLiteral("Bestätigen"));
    }

    void keyMissingFromTheCatalogGivesItsEnglishDefault()
    {
        // Both are static locals, so the lambda below can return the catalog's address without
        // capturing anything, and the address stays valid after this function returns.
        static const MessageEntry partial[] = {{u"cancel", u"Abbruch"}};
        static const MessageLookup partialGerman(QStringLiteral("de"), partial);
        MessageCatalogs catalogs;
        catalogs.addLocale("de", [](const QString &) { return &partialGerman; });
        // "de_AT" reaches the one-entry catalog registered as "de" by its language.
        catalogs.setDefaultLocale("de_AT");
        QCOMPARE(catalogs.lookup("cancel", "Cancel"), QStringLiteral("Abbruch"));
        // A key the catalog lacks gives the default text passed in, not the key and not an empty
        // string.
        QCOMPARE(catalogs.lookup("close", "Close"), QStringLiteral("Close"));
        QCOMPARE(catalogs.lookup("and", "and"), QStringLiteral("and"));
    }

    void catalogFilesHoldExactlyTheKeysInOrder_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "zh"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }
    // Each file must hold exactly `kCatalogKeys` in that order, each with a text that is not
    // blank; a failure names the key.
    void catalogFilesHoldExactlyTheKeysInOrder()
    {
        QFETCH(QString, language);
        const auto entries = readCatalogFile(language);
        QStringList keys;
        for (const auto &[key, text] : entries) {
            keys << key;
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(key));
        }
        QCOMPARE(keys, catalogKeys());

        // What the program carries is what the file says, quotes and line breaks included.
        const MessageLookup *catalog = findExactCatalog(language);
        // The built-in catalog for the language must exist and have the same number of keys as the
        // file.
        QVERIFY(catalog);
        QCOMPARE(catalog->keys().size(), catalogKeys().size());
        // A key missing from the built-in catalog gives an empty string, which can only match a
        // blank file text, and those were rejected above.
        for (const auto &[key, text] : entries)
            QCOMPARE(catalog->lookupMessage(key).value_or(QString()), text);
    }

    // Every English entry must be readable as an `S` property named by its key, with the same
    // text, so the QML names are exactly the catalog keys.
    void everyKeyIsAQmlPropertyWithItsEnglishDefault()
    {
        loadLanguage("en");
        const auto english = readCatalogFile("en");
        // The English file has one entry for each listed key.
        QCOMPARE(english.size(), std::size(kCatalogKeys));
        for (const auto &[key, text] : english)
            QCOMPARE(sText(key.toLatin1().constData()), text);
        // Keys that are C++ keywords keep their name in QML only.
        QCOMPARE(S::current().and_(), QStringLiteral("and"));
        QCOMPARE(S::current().export_(), QStringLiteral("Export"));
        // Here the underscore is part of the key, as listed in `kCatalogKeys`, and not added for a
        // C++ keyword; the same holds for the next line.
        QCOMPARE(S::current().default_(), QStringLiteral("Default"));
        QCOMPARE(S::current().i_have_read_and_agree_(), QStringLiteral("I have read and agreed"));
    }

    void englishTextsAreTheOnesTheScreensShow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        // One data row per quote, named by its key.
        for (const Quote &q : kEnglishQuotes)
            QTest::newRow(q.key) << QString::fromLatin1(q.key) << QString::fromUtf8(q.english);
    }
    void englishTextsAreTheOnesTheScreensShow()
    {
        QFETCH(QString, key);
        QFETCH(QString, english);
        // English is loaded through a regional name, so the quotes are also checked through the
        // language fallback.
        loadLanguage("en_GB");
        QCOMPARE(sText(key.toLatin1().constData()), english);
    }

    void tellingRowsReadExactly_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Each row holds one key with its en, de and zh texts.
        const struct
        {
            const char *key, *en, *de, *zh;
        } rows[] = {
            {"german_dictionary", "German Dictionary", "Deutschwörterbuch", "德语词典"},
            {"TC_title", "Personal Information Protection Guidelines", "Richtlinien zum Schutz personenbezogener Daten", "个人信息保护指引"},
            {"TC", "User Agreements", "Nutzungsbedingungen", "用户协议"},
            {"TC_contract_title", "User Agreements", "Nutzungsbedingungen", "《用户服务协议》"},
            {"TC_privacy_title", "Privary Policy", "Datenschutzerklärung", "《隐私政策》"},
            {"PP", "Privacy Policy", "Datenschutz-Bestimmungen", "隐私条款"},
            {"i_have_read_and_agree_", "I have read and agreed", "Ich habe gelesen und stimme zu", "我已阅读并同意"},
            {"and", "and", "und", "和"},
            {"agree", "Agree", "zustimmen", "同意"},
            {"disagree", "Disagree", "nicht zustimmen", "不同意"},
            {"course_info_please_checkout_weixin_ovde",
             "For German courses, please check the WeChat Official Account \"奥凡德语\".",
             "Für Deutschkurse überprüfen Sie bitte den öffentlichen WeChat-Account \"奥凡德语\".",
             "有关德语课程，敬请查看微信公众号《奥凡德语》。"},
            {"TC_second_message",
             "You need to agree to the \"User Agreement\" and \"Privacy Policy\" to use the Orvan German Dictionary, otherwise we regret that we cannot provide you with services.",
             "Um das Orvane-Deutsch-Wörterbuch zu nutzen, müssen Sie den \"Nutzungsbedingungen\" und der \"Datenschutzerklärung\" zustimmen, andernfalls können wir Ihnen leider keine Dienste anbieten.",
             "您需要同意《用户协议》和《隐私政策》，才能使用奥凡德语词典，否则非常遗憾我们无法为您提供服务。"},
        };
        for (const auto &r : rows) {
            // Gives three data rows per key, named "<key> <language>", e.g. "agree de".
            for (const auto &[language, text] : {std::pair{"en", r.en}, {"de", r.de}, {"zh", r.zh}})
                QTest::addRow("%s %s", r.key, language) << QString::fromLatin1(language) << QString::fromLatin1(r.key) << QString::fromUtf8(text);
        }
    }
    void tellingRowsReadExactly()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, text);
        loadLanguage(language);
        QCOMPARE(sText(key.toLatin1().constData()), text);
    }

    void consentMessageKeepsItsLineBreaks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("start");
        // A start, an item from the middle and a piece near the end of the consent message, each
        // containing the line breaks it must keep.
        QTest::addColumn<QString>("secondItem");
        QTest::addColumn<QString>("end");
        QTest::newRow("en") << "en" << "Thank you for choosing Orvane Deutsch Dictionary. "
                            << "\n2. How do we protect, share, transfer, make public, and disclose your personal information;\n3. "
                            << "cancellation, etc.\n\nWe will take necessary protective measures";
        QTest::newRow("de") << "de" << "Vielen Dank, dass Sie sich fürs Orvane-Deutsch-Wörterbuch entschieden haben. "
                            << "\n2. Wie werden wir Ihre personenbezogenen Daten schützen, teilen, übertragen, veröffentlichen und offenlegen;\n3. "
                            << "ändern usw.\n\nWir werden";
        QTest::newRow("zh") << "zh" << "感谢您使用奥凡德语词典，"
                            << "\n2. 我们如何保护，共享，转让，公开，披露您的个人信息；\n3. "
                            << "注销等。\n\n我们将按照法律法规的要求";
    }
    void consentMessageKeepsItsLineBreaks()
    {
        QFETCH(QString, language);
        QFETCH(QString, start);
        QFETCH(QString, secondItem);
        QFETCH(QString, end);
        loadLanguage(language);
        const QString text = S::current().TC_message();
        // On failure the message shows the first 80 characters of the text.
        QVERIFY2(text.startsWith(start), qPrintable(text.left(80)));
        QVERIFY(text.contains(secondItem));
        QVERIFY(text.contains(end));
        QCOMPARE(text.count(u'\n'), 5); // three numbered items and one blank line
    }
};

QTEST_MAIN(TestI18n)
#include "tst_i18n.moc"
