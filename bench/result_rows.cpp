// The cost of the search result rows themselves: twenty rows of entries of the usual shapes
// (verbs and adjectives with a forms chip, nouns with gender and plural, two parts of speech, one
// and two lines of explanation) made in a list and drawn, offscreen; then the same twenty rows
// given other entries (a reused delegate's work). Beside it the same list of plain texts.
#include "models/word.h"
#include "repositories/word_repository.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <memory>

// Links in the application's statically built QML module so that the inline components below can
// use `import OrvaneDict`.
Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

namespace json = boost::json;

// Everything the benchmarks share, built once in main and reached through g_scene. Members are
// destroyed in reverse order, so the components go before the window and the engine.
struct Scene
{
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> rows;
    std::unique_ptr<QQmlComponent> plain;
    QVariantList first;
    QVariantList second;
};
// Null until main points it at its local Scene, before any benchmark runs.
Scene *g_scene = nullptr;

// Twenty entries whose headwords depend on the seed. Seed 1 gives wort100 to wort119 and seed 2
// gives wort200 to wort219, so the two lists never share an entry. i % 4 picks the shape and (i +
// seed) % 3 picks the explanation. For example, seed 1 and i 5 give the noun wort105, feminine,
// with plural wort105en and explanation cn[0].
QVariantList makeWords(int seed)
{
    static const char *const cn[] = {"走，去", "（事情）进展；（身体）状况，情况良好或者不好的时候", "练习，习题；训练"};
    QVariantList words;
    for (int i = 0; i < 20; ++i) {
        const std::string w = "wort" + std::to_string(seed * 100 + i);
        json::array pl;
        json::object entry{{"_id", "id" + w}, {"w", w}};
        const json::array explanation{json::object{{"cn", cn[(i + seed) % 3]}}};
        switch (i % 4) {
        case 0:
            pl.push_back(json::object{{"POS", "VERB_T"}, {"formLex", w + "__Verb"}, {"eList", explanation}});
            break;
        case 1:
            pl.push_back(json::object{{"POS", "NOUN"}, {"gndr", "F"}, {"formLex", w + "__Subs"}, {"eList", explanation}});
            entry["plform"] = w + "en";
            break;
        case 2:
            pl.push_back(json::object{{"POS", "ADJ"}, {"formLex", w + "__Adj"}, {"eList", explanation}});
            break;
        default:
            pl.push_back(json::object{{"POS", "VERB_I"}, {"formLex", w + "__Verb"}, {"eList", explanation}});
            pl.push_back(json::object{{"POS", "ADJ"}, {"formLex", w + "d__Adj"}, {"eList", explanation}});
        }
        entry["pl"] = std::move(pl);
        words.append(QVariant::fromValue(Word::fromJSON(entry)));
    }
    return words;
}

// Only creating the list and grabbing the window, which forces a full render, are timed. Deleting
// the list and draining the events that deletion leaves queued happen with timing paused, so
// neither spills into the next iteration.
void BM_MakeAndDrawRows(benchmark::State &state, QQmlComponent *component)
{
    for (auto _ : state) {
        auto *list = qobject_cast<QQuickItem *>(
            component->createWithInitialProperties({{QStringLiteral("words"), g_scene->first}}));
        list->setParentItem(g_scene->window->contentItem());
        benchmark::DoNotOptimize(g_scene->window->grabWindow());
        state.PauseTiming();
        delete list;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// The list is made and drawn once outside the loop, so the loop times only giving the existing
// rows new entries and redrawing them. flip makes iterations alternate between the second list and
// the first, so every iteration changes every row's word.
void BM_RowsTakeNewEntries(benchmark::State &state)
{
    auto *list = qobject_cast<QQuickItem *>(
        g_scene->rows->createWithInitialProperties({{QStringLiteral("words"), g_scene->first}}));
    list->setParentItem(g_scene->window->contentItem());
    g_scene->window->grabWindow();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        list->setProperty("words", flip ? g_scene->second : g_scene->first);
        benchmark::DoNotOptimize(g_scene->window->grabWindow());
    }
    delete list;
}

} // namespace

int main(int argc, char **argv)
{
    // A platform the caller set is kept; otherwise offscreen is used. It must be set before
    // QGuiApplication is constructed, since the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    // The style has to be set before any component that uses Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    Scene scene;
    g_scene = &scene;
    scene.first = makeWords(1);
    scene.second = makeWords(2);
    scene.engine = std::make_unique<QQmlEngine>();
    scene.engine->addImportPath(QStringLiteral("qrc:/"));
    scene.window = std::make_unique<QQuickWindow>();
    scene.window->setColor(Qt::white);
    // 480 matches the width given to each row in both components.
    scene.window->resize(480, 1400);
    scene.window->show();
    scene.rows = std::make_unique<QQmlComponent>(scene.engine.get());
    // The Repeater makes one SearchResultWordCell per entry, and each cell reads its word through
    // its required index.
    scene.rows->setData("import QtQuick\nimport OrvaneDict\n"
                        "Column { width: 480; property var words: []\n"
                        "  Repeater { model: words.length\n"
                        "    SearchResultWordCell { required property int index; width: 480; word: words[index] } } }",
                        QUrl(QStringLiteral("qrc:/bench/Rows.qml")));
    scene.plain = std::make_unique<QQmlComponent>(scene.engine.get());
    scene.plain->setData("import QtQuick\n"
                         "Column { width: 480; property var words: []\n"
                         "  Repeater { model: words.length\n"
                         "    Text { required property int index; width: 480; height: 45; text: \"Zeile \" + index } } }",
                         QUrl(QStringLiteral("qrc:/bench/Plain.qml")));
    // A component with errors would make createWithInitialProperties return null, so the run stops
    // here and prints both components' errors.
    if (scene.rows->isError() || scene.plain->isError()) {
        qCritical() << scene.rows->errors() << scene.plain->errors();
        return 1;
    }
    // Registered at run time because the component pointers exist only after main has built them.
    benchmark::RegisterBenchmark("BM_MakeAndDrawRows/cells", BM_MakeAndDrawRows, scene.rows.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MakeAndDrawRows/plain", BM_MakeAndDrawRows, scene.plain.get())
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RowsTakeNewEntries", BM_RowsTakeNewEntries)->Unit(benchmark::kMillisecond);
    // Reads the benchmark flags from the command line after registration and before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
