#pragma once
// One run of a task at a time: callers arriving while it runs wait for that same run and share
// its outcome (its failure too); the first call after it ended starts the next.
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class SingleFlight
{
public:
    // Starts `start()` unless a run is going, and completes when the running one ends. The run is
    // over for later callers before its waiters resume.
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> start);
    // Completes when the running run ends, at once when none runs.
    QCoro::Task<void> join();
    bool running() const { return bool(m_flight); }

private:
    QCoro::Task<void> fly(std::function<QCoro::Task<void>()> start);

    std::shared_ptr<QCoro::Task<void>> m_flight;
    bool m_starting = false;
};
