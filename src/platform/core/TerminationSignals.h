#pragma once
// SIGTERM (logout, shutdown) and SIGINT end the application through a normal
// quit, so the run is recorded as finished cleanly and pending saves run.
namespace TerminationSignals {
// Call once, after the QCoreApplication exists.
void quitApplicationOnTermination();
} // namespace TerminationSignals
