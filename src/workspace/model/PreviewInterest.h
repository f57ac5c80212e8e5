#pragma once
// Which large previews the workspace still wants: the photo on screen and its
// neighbours. Shared with background loads, which ask it before decoding and
// before analysing; every operation holds the lock and compares standardized
// paths.
#include <QSet>
#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>

class PreviewInterest {
public:
    // Both fields are replaced together: current, and wanted = neighbours + current.
    void update(const std::optional<QString>& current, const QStringList& neighbors);
    bool isCurrent(const QString& path) const;
    bool isWanted(const QString& path) const;

private:
    mutable std::mutex lock_;
    std::optional<QString> current_;
    QSet<QString> wanted_;
};
