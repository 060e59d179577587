#pragma once
// A bound on the last part of a quit. Once the application has written what must survive and let
// go of its instance lock, what remains is tearing down the window, the QML engine and the web
// engine: their code, not ours, and nothing of the user's depends on it. Should it hang, the
// process must end anyway, or it would linger without a window.
#include <chrono>

namespace ExitDeadline {

// Ends the process with `code` (printing why) unless it has ended by itself within `grace`.
void start(std::chrono::milliseconds grace, int code);

} // namespace ExitDeadline
