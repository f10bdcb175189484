/*
 * Turns SIGTERM and SIGHUP into a call from the Qt event loop. The handler writes one byte into
 * one end of a local socket pair, and a socket notifier on the other end reads that byte and runs
 * the stored routine. The pair and the notifier are made on the first call with a routine and kept
 * for every later call.
 */
#include "termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace talwen {

namespace {

int wakeFds[2] = {-1, -1};
std::function<void()> routine;

void wake(int) {
    const char byte = 1;
    // Only async-signal-safe work here; the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(wakeFds[0], &byte, 1);
}

} // namespace

void onTermination(std::function<void()> onSignal) {
    routine = std::move(onSignal);
    if (!routine) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        return;
    }
    if (wakeFds[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeFds) != 0) {
            wakeFds[0] = wakeFds[1] = -1;
            qWarning("TALWEN: no clean logout on termination: socketpair failed");
            return;
        }
        auto* notifier = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char byte;
            [[maybe_unused]] const ssize_t got = ::read(wakeFds[1], &byte, 1);
            if (routine)
                routine();
        });
    }
    struct sigaction action {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace talwen
