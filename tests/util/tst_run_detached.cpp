// A task started without being awaited: its failure is reported and goes no further.
#include "util/json_format_error.h"
#include "util/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QtTest>

#include <memory>

namespace {

// A function-local static gives the message handler and the tests one shared list, built on first
// use.
QStringList &warnings()
{
    static QStringList list;
    return list;
}

// Only warnings are kept, so debug or info output from the code under test cannot upset the
// comparisons.
void recordWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        warnings().append(message);
}

class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void opened();
};

// Format throws a JsonFormatError, Unknown throws an int, which is no std::exception, and None
// ends normally.
enum class Failure { None, Format, Unknown };

// Fails (or ends) right away, or only once the gate opens.
QCoro::Task<bool> work(Gate *gate, Failure failure, bool *ended)
{
    // Without a gate the task runs to its end inside the call that creates and starts it, before
    // runDetached returns.
    if (gate)
        co_await qCoro(gate, &Gate::opened);
    *ended = true;
    if (failure == Failure::Format)
        throw JsonFormatError(R"(cache file: "k" must be a text)");
    if (failure == Failure::Unknown)
        throw 42;
    co_return true;
}

} // namespace

class TstRunDetached : public QObject
{
    Q_OBJECT
    QtMessageHandler m_previous = nullptr;

private Q_SLOTS:
    void init()
    {
        warnings().clear();
        // The previous handler is saved so cleanup can put it back after each test function.
        m_previous = qInstallMessageHandler(recordWarnings);
    }
    void cleanup() { qInstallMessageHandler(m_previous); }

    void failureIsReported_data()
    {
        QTest::addColumn<bool>("suspends");
        QTest::addColumn<bool>("contextGone");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QStringList>("expected");
        // The expected warning names the context's class, the exception type and its message.
        const QStringList format{QStringLiteral("A detached task of Gate failed: JsonFormatError: "
                                                "cache file: \"k\" must be a text")};
        QTest::newRow("at once") << false << false << int(Failure::Format) << format;
        QTest::newRow("after a wait") << true << false << int(Failure::Format) << format;
        // The context is destroyed before the task fails, yet the row expects the same warning
        // naming Gate.
        QTest::newRow("its context gone first") << true << true << int(Failure::Format) << format;
        QTest::newRow("not a std::exception")
            << true << false << int(Failure::Unknown)
            << QStringList{QStringLiteral("A detached task of Gate failed with an exception of unknown type")};
        QTest::newRow("no failure") << true << false << int(Failure::None) << QStringList();
    }
    void failureIsReported()
    {
        QFETCH(bool, suspends);
        QFETCH(bool, contextGone);
        QFETCH(int, failure);
        QFETCH(QStringList, expected);
        Gate gate;
        auto context = std::make_unique<Gate>();
        bool ended = false;
        // With suspends false the task has already ended here, which the next comparison checks.
        runDetached(work(suspends ? &gate : nullptr, Failure(failure), &ended), context.get());
        QCOMPARE(ended, !suspends);
        if (contextGone)
            context.reset();
        // A task that already ended is not waiting on the gate, so this signal then resumes
        // nothing.
        Q_EMIT gate.opened();
        // QTRY_VERIFY spins the event loop until the resumed task has reached its end.
        QTRY_VERIFY(ended);
        QCOMPARE(warnings(), expected);

        // The loop goes on: a later task still runs.
        bool later = false;
        // A failure reported earlier must not stop later detached tasks from being resumed.
        runDetached(work(&gate, Failure::None, &later), nullptr);
        Q_EMIT gate.opened();
        QTRY_VERIFY(later);
    }

    void withoutContextTheWarningNamesNoStarter()
    {
        bool ended = false;
        // With a null context the expected warning leaves out the "of <class>" part.
        runDetached(work(nullptr, Failure::Format, &ended), nullptr);
        QCOMPARE(warnings(), QStringList{QStringLiteral(
                                 "A detached task failed: JsonFormatError: cache file: \"k\" must be a text")});
    }
};

QTEST_GUILESS_MAIN(TstRunDetached)
#include "tst_run_detached.moc"
