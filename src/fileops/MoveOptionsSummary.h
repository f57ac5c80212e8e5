#pragma once
// What the copy/move options sheet shows besides its controls: the counts
// of the chosen files by kind, the companion WAV files a run would take, the
// one-sentence summary and the texts that differ between copy and move.
#include "fileops/MoveOptions.h"
#include "library/PhotoGroup.h"

#include <QString>
#include <QStringList>

namespace MoveOptionsSummary {

struct FileCounts {
    int raw = 0;
    int jpeg = 0;
    int video = 0;
    bool operator==(const FileCounts&) const = default;
};

// Every file of the groups, in group order.
QStringList selectedFiles(const PhotoGroupList& groups);
// Files, not groups: a RAW+JPEG twin adds one to each; other kinds to none.
FileCounts countFiles(const QStringList& files);
// The WAV files a run with the WAV switch on would take for these files:
// their own WAV files and each one's companion, counted once. Reads the
// disk: call it off the main thread.
int wavCount(const QStringList& files);

QString summaryText(const MoveOptions& options, bool operationIsMove);
QString title(bool operationIsMove);           // "Move Options" / "Copy Options"
QString transferButton(bool operationIsMove);  // "Pindahkan" / "Salin"
QString destinationNote(bool operationIsMove);
QString wavNote(bool operationIsMove);

} // namespace MoveOptionsSummary
