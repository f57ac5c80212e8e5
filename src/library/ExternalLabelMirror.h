#pragma once
// Where a label change goes besides the metadata file: the file labels and
// sidecars other tools read. The store calls it and never waits for it.
#include "platform/core/Dispatch.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ExternalLabelMirror {
public:
    // One group's label (1...7) and its files, in the group's order.
    struct LabelledFiles {
        int labelNumber = 0;
        QStringList urls;
    };
    // Called on the main thread with the number of files whose sidecar could not be brought up to date.
    using SyncCompletion = std::function<void(int failures)>;

    virtual ~ExternalLabelMirror() = default;
    // Returns at once; the writes happen on the mirror's own queue.
    virtual void writeFinderLabelAsync(int labelNumber, const QStringList& urls) = 0;
    // Waits for queued writes, at most timeoutMs; used when the application quits.
    virtual bool drain(int timeoutMs) = 0;
    // Re-asserts labels on the files, once per scope when one is given.
    // Returns at once; the completion runs exactly once on the main thread.
    virtual void synchronizeLabels(std::vector<LabelledFiles> items, std::optional<QString> scope,
                                   SyncCompletion completion) {
        (void)items;
        (void)scope;
        if (completion)
            Dispatch::onMain([completion = std::move(completion)] { completion(0); });
    }
};
