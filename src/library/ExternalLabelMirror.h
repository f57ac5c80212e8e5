#pragma once
// Where a label change goes besides the metadata file: the file labels and
// sidecars other tools read. The store calls it and never waits for it.
#include <QStringList>

class ExternalLabelMirror {
public:
    virtual ~ExternalLabelMirror() = default;
    // Returns at once; the writes happen on the mirror's own queue.
    virtual void writeFinderLabelAsync(int labelNumber, const QStringList& urls) = 0;
    // Waits for queued writes, at most timeoutMs; used when the application quits.
    virtual bool drain(int timeoutMs) = 0;
};
