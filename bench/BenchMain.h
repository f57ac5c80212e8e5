#pragma once
// The main() of a benchmark program: Google Benchmark inside a Qt
// application (queued main-thread work needs one), then an optional clean-up
// of the fixtures while the application still exists.
#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

inline int runBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp = {}) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    return 0;
}

// The same for benchmarks of the window: widgets need a QApplication, drawn
// offscreen unless another platform is asked for, and settings are kept in a
// folder of their own so the person's own are neither read nor changed.
// setUp runs once the application exists, before the first benchmark.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {},
                               const std::function<void()>& cleanUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (cleanUp)
        cleanUp();
    return 0;
}
