#pragma once
// A file's size and times as the file system records them. Times are seconds
// since 1970-01-01 UTC with their fraction.
#include <QDateTime>
#include <QString>
#include <optional>

namespace FileTimes {

struct Attributes {
    bool regularFile = false;
    qint64 size = 0;
    std::optional<double> modified;
    std::optional<double> born;  // only where the file system records it
};

// Follows symbolic links; nothing when the file cannot be examined.
std::optional<Attributes> read(const QString& path);

// When the file came into being: the earlier of its birth time and its
// modification time, because copies from a card keep the modification time
// but are born at the copy. Nothing when the file cannot be examined.
std::optional<QDateTime> creationDate(const QString& path);

} // namespace FileTimes
