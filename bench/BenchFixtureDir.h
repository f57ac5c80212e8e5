#pragma once
// Benchmark fixtures are made once and shared by every benchmark of the
// process, yet they run to hundreds of megabytes and must not stay behind on
// a shared disk: folders made here are removed when the process exits.
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

inline QTemporaryDir* benchFixtureDir(const QString& templatePath = {}) {
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(templatePath.isEmpty() ? std::make_unique<QTemporaryDir>()
                                          : std::make_unique<QTemporaryDir>(templatePath));
    return dirs.back().get();
}
