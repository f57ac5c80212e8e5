/*
 * Holds the standardized paths of the current photo and its neighbours behind a lock, so queries
 * can come from any thread while update() replaces them.
 */
#include "workspace/model/PreviewInterest.h"

#include "platform/core/Paths.h"

void PreviewInterest::update(const std::optional<QString>& current, const QStringList& neighbors) {
    std::optional<QString> newCurrent;
    if (current)
        newCurrent = standardizedPath(*current);
    QSet<QString> newWanted;
    for (const QString& n : neighbors)
        newWanted.insert(standardizedPath(n));
    if (newCurrent)
        newWanted.insert(*newCurrent);
    // Paths are standardized before locking, which keeps the lock short; both fields then change
    // together, so no query meets a half-made update.
    std::lock_guard<std::mutex> guard(lock_);
    current_ = std::move(newCurrent);
    wanted_ = std::move(newWanted);
}

bool PreviewInterest::isCurrent(const QString& path) const {
    const QString p = standardizedPath(path);
    std::lock_guard<std::mutex> guard(lock_);
    return current_ && *current_ == p;
}

bool PreviewInterest::isWanted(const QString& path) const {
    const QString p = standardizedPath(path);
    std::lock_guard<std::mutex> guard(lock_);
    return wanted_.contains(p);
}
