#include "platform/exit_deadline.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

void ExitDeadline::start(std::chrono::milliseconds grace, int code)
{
    // Detached and never woken: a process that ends in time takes the thread with it.
    std::thread([grace, code] {
        std::this_thread::sleep_for(grace);
        std::fprintf(stderr, "orvane-dict: the shutdown took longer than %lld ms; ending now\n",
                     static_cast<long long>(grace.count()));
        std::fflush(stderr);
        std::_Exit(code);
    }).detach();
}
