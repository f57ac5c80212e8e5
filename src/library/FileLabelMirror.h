#pragma once
// The label mirror onto the files themselves: the file-manager colour tag of
// every file of a group, and the "xmp:Label" of the XMP sidecar beside each
// RAW file that takes one (photo.xmp beside photo.CR2), which raw converters
// and photo managers read. Flags are not mirrored. All file work runs on one
// serial queue, so mirror writes never race and apply in request order.
#include "library/ExternalLabelMirror.h"
#include "platform/core/SerialQueue.h"

#include <QSet>
#include <array>
#include <mutex>

class FileLabelMirror : public ExternalLabelMirror {
public:
    static constexpr const char* queueLabel = "Velmorine.MetadataStore.externalLabels";
    static constexpr int maxSynchronizedScopes = 128;

    FileLabelMirror();

    void writeFinderLabelAsync(int labelNumber, const QStringList& urls) override;
    bool drain(int timeoutMs) override;
    void synchronizeLabels(std::vector<LabelledFiles> items, std::optional<QString> scope,
                           SyncCompletion completion) override;

    // True when the sidecar now carries the label or the file takes none;
    // false when the RAW file is missing or the sidecar could not be read,
    // understood or written (it is then left as it was).
    static bool writeRawSidecarLabel(int labelNumber, const QString& path);
    // nef, cr2, cr3, arw, raf, orf, rw2: not dng, which carries its own metadata.
    static bool takesSidecar(const QString& path);
    // The sidecar a RAW file uses: name.xmp, or an existing name.XMP.
    static QString sidecarPath(const QString& path);
    // "", "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray".
    static const std::array<QString, 8>& xmpLabelNames();

    int synchronizedScopeCount() const;

private:
    SerialQueue externalLabelQueue_;
    mutable std::mutex syncLock_;
    QSet<QString> synchronizedScopes_;
};
