// The word page of the largest entry of the stand-in's data set, built and drawn offscreen (from
// creation until its first frame with the detailed entry), against an empty page in the same run.
#include "models/word.h"
#include "anonymous_session.h"
#include "repositories/word_repository.h"
#include "platform/settings.h"
#include "services/auth/ov_auth.h"
#include "services/network/ov_core.h"
#include "services/network/secret_store.h"

#include "standin_service.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <memory>

// Registers the statically linked QML plugin, so that the qrc:/OrvaneDict files' types resolve
// when the components below are compiled.
Q_IMPORT_QML_PLUGIN(OrvaneDictPlugin)

namespace {

// Holds what main sets up before any benchmark runs; the benchmarks reach it through g_scene.
// Members are destroyed in reverse order, so the components and window go before the engine and
// the service.
struct Scene
{
    std::unique_ptr<standin::StandinService> service;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> wordPage;
    std::unique_ptr<QQmlComponent> emptyPage;
    WordPtr largest;
};

Scene *g_scene = nullptr;

// Picks the entry whose serialised JSON text is longest; with the strict comparison, the first of
// equally long entries wins.
WordPtr largestEntry()
{
    QFile file(QStringLiteral(":/standin/dataset.json"));
    file.open(QIODevice::ReadOnly);
    const boost::json::value data = boost::json::parse(file.readAll().toStdString());
    const boost::json::object *best = nullptr;
    std::size_t bestSize = 0;
    for (const boost::json::value &entry : data.at("entries").as_array()) {
        const std::size_t size = boost::json::serialize(entry).size();
        if (size > bestSize) {
            bestSize = size;
            best = &entry.as_object();
        }
    }
    return Word::fromJSON(*best);
}

// Creates the page, lets it take its entry and draws its first frame; then destroys it.
void buildAndDraw(QQmlComponent &component, bool waitForEntry)
{
    QQuickItem *root = g_scene->window->contentItem();
    QVariantMap properties;
    if (waitForEntry)
        properties = {{QStringLiteral("word"), QVariant::fromValue(std::make_shared<Word>(g_scene->largest->w()))},
                      {QStringLiteral("from"), QStringLiteral("SEARCH")}};
    QObject *object = component.createWithInitialProperties(properties);
    auto *page = qobject_cast<QQuickItem *>(object);
    page->setParentItem(root);
    page->setSize(root->size());
    if (waitForEntry) {
        QObject *viewModel = page->property("viewModel").value<QObject *>();
        // Spins the event loop without waiting until the view model stops loading, so the frame
        // below shows the detailed entry.
        while (viewModel->property("isLoading").toBool())
            QCoreApplication::processEvents();
    }
    // Grabbing renders a frame synchronously and reads it back, which puts the drawing cost inside
    // the timed loop.
    benchmark::DoNotOptimize(g_scene->window->grabWindow());
    // Deleting the page leaves the content item empty, so every iteration builds from the same
    // state.
    delete page;
}

void BM_WordPageOfLargestEntry(benchmark::State &state)
{
    for (auto _ : state)
        buildAndDraw(*g_scene->wordPage, true);
    // Labels the row with the headword of the entry being measured.
    state.SetLabel(g_scene->largest->w().toStdString());
}

void BM_EmptyPage(benchmark::State &state)
{
    for (auto _ : state)
        buildAndDraw(*g_scene->emptyPage, false);
}

BENCHMARK(BM_WordPageOfLargestEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform the caller chose and otherwise uses offscreen; this must happen before
    // QGuiApplication picks its platform.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));

    Scene scene;
    g_scene = &scene;
    scene.service = std::make_unique<standin::StandinService>();
    // Port 0 lets the system choose a free port, which url() then reports to the session.
    scene.service->listen(0);
    bench::startAnonymousSession(scene.service->url());

    // The details are cached, as after a first visit, so every page shows them at its first frame.
    scene.largest = largestEntry();
    WordRepository::instance().cacheWordDetails(scene.largest);

    scene.engine = std::make_unique<QQmlEngine>();
    // Lets the engine find the QML module under qrc:/.
    scene.engine->addImportPath(QStringLiteral("qrc:/"));
    scene.window = std::make_unique<QQuickWindow>();
    scene.window->setColor(Qt::white);
    scene.window->resize(480, 800);
    scene.window->show();
    scene.wordPage = std::make_unique<QQmlComponent>(
        scene.engine.get(), QUrl(QStringLiteral("qrc:/OrvaneDict/features/word/page/WordPage.qml")));
    scene.emptyPage = std::make_unique<QQmlComponent>(scene.engine.get());
    // A bare Page with no URL gives the baseline: the same create, draw and delete without the
    // word page's content.
    scene.emptyPage->setData("import QtQuick.Controls\nPage {}", QUrl());
    // Stops before benchmarking if either component failed to compile, printing both error lists.
    if (scene.wordPage->isError() || scene.emptyPage->isError()) {
        qCritical() << scene.wordPage->errors() << scene.emptyPage->errors();
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
