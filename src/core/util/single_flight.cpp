#include "util/single_flight.h"

#include <QCoro/QCoroTimer>

#include <chrono>
#include <exception>

QCoro::Task<void> SingleFlight::run(std::function<QCoro::Task<void>()> start)
{
    // Tasks start at once: a caller reached from the first, synchronous steps of a run (through a
    // notification it sends) comes before that run is kept. It waits a turn, and then joins it.
    if (m_starting)
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    auto flight = m_flight;
    if (!flight) {
        m_starting = true;
        flight = std::make_shared<QCoro::Task<void>>(fly(std::move(start)));
        m_starting = false;
        // A run that ended at once is not kept: nobody can join it any more.
        if (!flight->isReady())
            m_flight = flight;
    }
    co_await *flight;
}

QCoro::Task<void> SingleFlight::join()
{
    if (auto flight = m_flight)
        co_await *flight;
}

QCoro::Task<void> SingleFlight::fly(std::function<QCoro::Task<void>()> start)
{
    std::exception_ptr failure;
    try {
        co_await start();
    } catch (...) {
        failure = std::current_exception();
    }
    m_flight.reset();
    if (failure)
        std::rethrow_exception(failure);
}
