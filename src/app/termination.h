#pragma once

#include <functional>

namespace talwen {

// Runs onSignal from the event loop when the desktop session ends the program (SIGTERM, SIGHUP),
// so the program can log out cleanly instead of dying with the account marked active. The signal
// handler itself only wakes the event loop. A later call replaces the routine; an empty routine
// gives the signals their default effect back.
void onTermination(std::function<void()> onSignal);

} // namespace talwen
