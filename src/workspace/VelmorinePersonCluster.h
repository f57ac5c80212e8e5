#pragma once
// One person found by people grouping: the photos a face of that person was
// found in, and a few of them to show. Lives in the workspace's memory only.
#include <QString>
#include <QStringList>
#include <QUuid>

struct VelmorinePersonCluster {
    QUuid id;                       // fixed when the person is founded
    QStringList memberIDs;          // group ids, each once, in the order they joined
    QStringList representativeURLs; // primary files of the first faces joined, at most four
                                    // (a photo twice when two of its faces joined)

    static constexpr int maximumRepresentatives = 4;
};
