#pragma once
// The main() of a benchmark program: Google Benchmark inside a Qt
// application (queued main-thread work needs one), then an optional clean-up
// of the fixtures while the application still exists.
#include <QCoreApplication>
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
