/*
 * Turns SIGTERM and SIGINT into a normal quit. The handler writes into one end of a socket pair,
 * and a notifier on the other end lets the event loop empty the socket and quit, which a signal
 * handler could not do itself.
 */
#include "platform/core/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    // The socket does not block: with a full buffer this byte is dropped, and those already
    // waiting wake the loop.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
}
} // namespace

namespace TerminationSignals {

void quitApplicationOnTermination() {
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return;
    // The handler only writes a byte; the quit runs in the event loop.
    auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::quit();
    });
    // Installed last, once the pair and the notifier exist for the handler to use.
    struct sigaction action{};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace TerminationSignals
