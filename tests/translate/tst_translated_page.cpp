// The translation page's view model against the stand-in service: which action, what shows, and
// what a tap on a word opens.
#include "services/support/run_task.h"
#include "support/doubles/memory_secret_store.h"
#include "support/doubles/page_stack_reset.h"
#include "support/doubles/service_core.h"

#include "common/overlay/toast_layer.h"
#include "features/translate/viewmodel/translated_page_view_model.h"
#include "i18n/s.h"
#include "models/word.h"
#include "platform/settings.h"
#include "routers/navigator.h"
#include "app/routes.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"
#include "widgets/tapable_word_text_span_builder.h"

#include "standin_service.h"

#include <QSignalSpy>
#include <QtTest>

using namespace testsupport;

// Declared so that data rows can hold an optional text and a fault, which QFETCH then reads back.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(standin::Fault)

namespace {
// The texts of the runs a view would make tappable, in their order.
QStringList tappableWords(const QList<TextRun> &runs)
{
    QStringList out;
    for (const TextRun &run : runs) {
        if (run.isTappable())
            out << run.text;
    }
    return out;
}

// The texts of the toasts shown right now. init() closes them all, so each test sees only the
// toasts it caused.
QStringList toastTexts()
{
    QStringList out;
    for (const ToastInfo &toast : ToastLayer::instance().toasts())
        out << toast.text;
    return out;
}
} // namespace

class TstTranslatedPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<standin::StandinService> m_svc;
    // Valid only after initTestCase() has created the service.
    standin::StandinService &svc() { return *m_svc; }

    // Waits for the page's one request to end.
    static bool settled(const TranslatedPageViewModel &vm)
    {
        // Spins the event loop for up to 10 s, the same timeout given to the core, and returns
        // false if the page is still loading, so the QVERIFY fails instead of the test hanging.
        return QTest::qWaitFor([&vm] { return !vm.isLoading(); }, 10000);
    }

private Q_SLOTS:
    // The order matters. Listening on port 0 picks a free port, the core is installed with an
    // in-memory secret store and pointed at that port, and the anonymous sign-in finishes before
    // any view model sends a request. The routes are needed for the tap test.
    void initTestCase()
    {
        m_svc = std::make_unique<standin::StandinService>();
        QVERIFY(svc().listen(0));
        testsupport::installServiceCore(std::make_shared<MemorySecretStore>());
        Settings::instance().setApiBaseUrl(QUrl(svc().url()));
        OVCore::instance().init({{QStringLiteral("timeout"), 10000}});
        runTask(OVCore::instance().auth()->signInAnonymously());
        Routes::initRoutes();
    }

    void init()
    {
        svc().clearScripts();
        svc().clearRequests();
        ToastLayer::instance().closeAll();
        // Also returns the navigator to its first page, so the tap test sees only the route it
        // opens.
        popToFirstPage();
    }

    // Any character from U+4E00 to U+9FFF, even a single one, selects "translate.zhde" with the
    // text under "zh". Everything else, including full-width punctuation, kana and digits, selects
    // "translate.dezh" under "de".
    void actionFollowsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("param");
        QTest::newRow("German") << "Ich lerne Deutsch." << "translate.dezh" << "de";
        QTest::newRow("Chinese") << "我在学德语。" << "translate.zhde" << "zh";
        QTest::newRow("one Chinese character in German") << "Das ist 猫 gut" << "translate.zhde" << "zh";
        QTest::newRow("block start U+4E00") << QStringLiteral("a\u4E00") << "translate.zhde" << "zh";
        QTest::newRow("block end U+9FFF") << QStringLiteral("a\u9FFF") << "translate.zhde" << "zh";
        QTest::newRow("full-width punctuation alone") << "，。！？" << "translate.dezh" << "de";
        QTest::newRow("kana") << "ひらがな" << "translate.dezh" << "de";
        QTest::newRow("digits") << "2024" << "translate.dezh" << "de";
    }

    void actionFollowsTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, action);
        QFETCH(QString, param);
        TranslatedPageViewModel vm(text);
        // The constructor already starts the request, so the model is loading before any event is
        // processed.
        QVERIFY(vm.isLoading());
        QVERIFY(settled(vm));
        const auto requests = svc().requestsFor(action);
        QCOMPARE(requests.size(), 1);
        const boost::json::object params = requests.first().params();
        QCOMPARE(params.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(std::string(params.at(param.toStdString()).as_string())), text);
        QCOMPARE(svc().requests().size(), 1);
    }

    // The bound is 5000 characters. A text at the bound is sent as it is, and a longer one is cut
    // to its first 5000 characters, whether it comes to the constructor or is set by the page.
    void aTextBeyondTheBoundIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fromPage"); // set by the page rather than given at construction
        QTest::addColumn<QString>("sent");
        const QString bound(5000, u'a');
        QTest::newRow("at the bound") << bound << false << bound;
        QTest::newRow("a 1 MB text") << QString(1000000, u'b') << false << QString(5000, u'b');
        QTest::newRow("a 1 MB text from the page") << QString(1000000, u'c') << true
                                                   << QString(5000, u'c');
    }

    void aTextBeyondTheBoundIsCut()
    {
        QFETCH(QString, text);
        QFETCH(bool, fromPage);
        QFETCH(QString, sent);
        std::unique_ptr<TranslatedPageViewModel> vm;
        if (fromPage) {
            vm = std::make_unique<TranslatedPageViewModel>();
            // These calls follow the order a QML engine uses when it creates the model and sets
            // the property. The text is cut on this path too, before the request is made.
            vm->classBegin();
            vm->setInitialSourceText(text);
            vm->componentComplete();
        } else {
            vm = std::make_unique<TranslatedPageViewModel>(text);
        }
        QCOMPARE(vm->sourceText(), sent);
        QVERIFY(settled(*vm));
        const auto requests = svc().requestsFor(QStringLiteral("translate.dezh"));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(QString::fromStdString(std::string(requests.first().params().at("de").as_string())), sent);
        // The toast about the cut appears exactly when the text was cut, so the 5000-character row
        // shows none.
        QCOMPARE(toastTexts().contains(S::current().text_too_long_first_5000_characters_kept()),
                 sent.size() < text.size());
    }

    void translationShows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QStringList>("tappable");
        // German text gives a Chinese translation, which has no tappable words. Chinese text gives
        // German, whose words of three or more letters can be tapped.
        QTest::newRow("German gives Chinese without tappable words")
            << "Ich lerne Deutsch." << "我在学德语。" << QStringList();
        QTest::newRow("Chinese gives German with tappable words")
            << "我回家。" << "Ich gehe nach Hause." << QStringList({"Ich", "gehe", "nach", "Hause"});
        // The message passes through the tappable text too; its Chinese wording has no words.
        QTest::newRow("empty answer gives the no-translation message")
            << "龘" << S::current().no_translation_available()
            << tappableWords(TapableWordTextSpanBuilder().build(S::current().no_translation_available()));
    }

    void translationShows()
    {
        QFETCH(QString, text);
        QFETCH(QString, translation);
        QFETCH(QStringList, tappable);
        TranslatedPageViewModel vm(text);
        // The spy is made after construction, but the answer comes only through the event loop, so
        // the one change that settles the page is still counted.
        QSignalSpy changed(&vm, &TranslatedPageViewModel::changed);
        QVERIFY(settled(vm));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(vm.translation(), translation);
        QCOMPARE(tappableWords(vm.runs()), tappable);
        QVERIFY(toastTexts().isEmpty());
    }

    void noTextSendsNothing_data()
    {
        // Both an absent text and an empty one must show the message without a request.
        QTest::addColumn<std::optional<QString>>("text");
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }

    void noTextSendsNothing()
    {
        QFETCH(std::optional<QString>, text);
        TranslatedPageViewModel vm(text);
        QVERIFY(!vm.isLoading());
        QCOMPARE(vm.translation(), S::current().no_translation_available());
        QTest::qWait(50);
        QCOMPARE(svc().requests().size(), 0);
    }

    // An error code in an answer the service did give shows no toast. A failed call or a reply
    // that is not JSON shows the network message.
    void failures_data()
    {
        QTest::addColumn<standin::Fault>("fault");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("error code: no message") << standin::Fault::error("INVALID_PARAMS") << QStringList();
        QTest::newRow("failed call: the network message")
            << standin::Fault{.http500 = true} << QStringList({S::current().network_issue_please_check()});
        QTest::newRow("unreadable reply: the network message")
            << standin::Fault{.notJson = true} << QStringList({S::current().network_issue_please_check()});
    }

    void failures()
    {
        QFETCH(standin::Fault, fault);
        QFETCH(QStringList, toasts);
        svc().script(QStringLiteral("translate.dezh"), fault);
        TranslatedPageViewModel vm(QStringLiteral("Guten Tag"));
        QSignalSpy changed(&vm, &TranslatedPageViewModel::changed);
        QVERIFY(settled(vm));
        // Every failure still ends the loading with one change, and leaves the translation and
        // runs empty.
        QCOMPARE(changed.count(), 1);
        QVERIFY(vm.translation().isEmpty());
        QVERIFY(vm.runs().isEmpty());
        QCOMPARE(toastTexts(), toasts);
    }

    void answerAfterCloseNotifiesNobody()
    {
        // The delay keeps the answer away until after dispose() has been called.
        svc().script(QStringLiteral("translate.dezh"), {.delayMs = 200});
        TranslatedPageViewModel vm(QStringLiteral("Guten Tag"));
        QSignalSpy changed(&vm, &TranslatedPageViewModel::changed);
        vm.dispose();
        QVERIFY(settled(vm));
        QCOMPARE(vm.translation(), QStringLiteral("你好"));
        QCOMPARE(changed.count(), 0);
    }

    void answerAfterTheModelIsGoneIsDropped()
    {
        // times = 2 delays both requests by the same 100 ms.
        svc().script(QStringLiteral("translate.dezh"), {.delayMs = 100, .times = 2});
        auto gone = std::make_unique<TranslatedPageViewModel>(QStringLiteral("Guten Tag"));
        QTRY_COMPARE(svc().requestsFor(QStringLiteral("translate.dezh")).size(), 1);
        gone.reset();
        // Asked later and answered as late: by its answer the first one has come back too.
        TranslatedPageViewModel later(QStringLiteral("Guten Morgen"));
        QVERIFY(settled(later));
        QCOMPARE(later.translation(), QStringLiteral("早上好"));
        // No toast means the answer for the destroyed model was dropped without an error or a
        // crash.
        QVERIFY(toastTexts().isEmpty());
    }

    void tapOnAWordOpensItsWordPage()
    {
        // The Chinese text is answered in German, so "Hause" is one of the tappable words.
        TranslatedPageViewModel vm(QStringLiteral("我回家。"));
        QVERIFY(settled(vm));
        vm.tapWord(QStringLiteral("Hause"));
        // After init()'s pop, the paths hold only the word route the tap opened.
        QCOMPARE(Navigator::instance().paths(), QStringList({"/word"}));
        const QVariantMap args = Navigator::instance().stack().back().arguments.toMap();
        // The word is passed with only its text: it has no id and an empty pl, so the word page
        // must load the rest itself.
        QCOMPARE(args.value("from").toString(), QStringLiteral("WORDPAGE-EXPLAIN"));
        const WordPtr word = args.value("word").value<WordPtr>();
        QVERIFY(word);
        QCOMPARE(word->w(), QStringLiteral("Hause"));
        QVERIFY(!word->id());
        QVERIFY(word->pl().isEmpty());
    }
};

QTEST_MAIN(TstTranslatedPage)
#include "tst_translated_page.moc"
