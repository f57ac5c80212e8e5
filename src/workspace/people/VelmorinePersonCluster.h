#pragma once
// One person found by the workspace's face grouping; lives in memory only.
#include <QString>
#include <QStringList>
#include <QUuid>

struct VelmorinePersonCluster {
    QUuid id = QUuid::createUuid();
    // Group ids, each at most once, in the order the groups joined.
    QStringList memberIDs;
    // Primary files of member faces, at most 4, in joining order; may repeat.
    QStringList representativeURLs;

    static constexpr int maximumRepresentatives = 4;

    bool operator==(const VelmorinePersonCluster&) const = default;
};
