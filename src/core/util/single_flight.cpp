#include "util/single_flight.h"

#include <exception>

QCoro::Task<void> SingleFlight::run(std::function<QCoro::Task<void>()> start)
{
    auto flight = m_flight;
    if (!flight) {
        flight = std::make_shared<QCoro::Task<void>>(fly(std::move(start)));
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
