#pragma once
// Copy and move runs: which files of the chosen groups go (by colour and
// kind, with their companion WAV files), where each lands (colour and kind
// folders), the texts a run shows, and the worker that sends the files
// through the transfer primitive one after another.
//
// The worker copies file n+1 while file n is flushed and named on other
// threads; where the destination's file system can be flushed whole, one
// flush takes every copy staged by then instead of one fsync per file. It
// syncs a folder once for a batch of names; still no name ever
// holds data that is not on disk, a moved source goes only once its copy and
// its folder entry are on disk, and every count and progress report keeps
// the order of the files.
#include "fileops/MoveOptions.h"
#include "library/PhotoGroup.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace TransferRun {

struct Counts {
    int transferred = 0;
    int skipped = 0;  // duplicates
    int failed = 0;
    bool operator==(const Counts&) const = default;
};

// What an options run takes, read on the main thread when it starts.
struct Selection {
    QStringList files;               // the kept files, then the WAV companions
    QHash<QString, bool> colorMap;   // file path -> its group had a colour; companions are not in it
};

// The groups the colour choice takes, the files the kind choice keeps, and,
// when asked, each taken file's companion WAV once. Main thread (reads labels).
Selection select(const PhotoGroupList& groups, const MoveOptions& options);
// The companions of each file: the entries of its folder named by its stem
// and the extension "wav" in any letter case, each under its own name; each
// at most once, and none already in `taken`. Reads each folder once. Any
// thread.
QStringList companionWAVs(const QStringList& files, const QSet<QString>& taken = {});
// Every file of the groups, in order: the flat run.
QStringList allFiles(const PhotoGroupList& groups);
// The groups of `items` with a colour, in order.
PhotoGroupList coloredGroups(const PhotoGroupList& items);

// Where a run into a new subfolder goes: the name typed, trimmed, inside the
// chosen folder, nested names ("wedding/day 1") included. A name that is
// empty, climbs out through a ".." component or starts with "/" gives no
// destination and the alert that says why.
struct SubfolderDestination {
    std::optional<QString> folder;
    QString alertTitle;
    QString alertMessage;
};
SubfolderDestination subfolderDestination(const QString& parent, const QString& typedName);

// destination, then "Berwarna" / "Tanpa Warna", then "VIDEO" / "RAW" / "FOTO",
// as the switches stand (a switch the sheet greyed out still counts).
QString targetFolder(const QString& destination, const QString& file, bool colored, const MoveOptions& options);

// Texts.
QString confirmationMessage(int fileCount, bool move);
QString confirmationInformative(const MoveOptions& options);
QString confirmButton(bool move);
QString resultTitle(bool move);
QString resultText(const Counts& counts);      // options run
QString flatResultText(const Counts& counts);  // flat run and gathering
QString startedMark(bool move, int fileCount);
QString finishedMark(bool move, const Counts& counts);
// Whether file `index` (from 0) of `total` reports progress.
bool reportsProgress(int index, int total);

// What the worker receives: copies, never shared with the main thread.
struct Job {
    QStringList files;
    QString destination;
    bool move = false;
    // The options run's switches; none for the flat run (one folder, no
    // overwrite, no folders made).
    std::optional<MoveOptions> options;
    QHash<QString, bool> colorMap;
};

// Lets the window stop a run (when it closes) and wait for the file in hand.
class Control {
public:
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    const std::atomic<bool>* flag() const { return &stopped_; }
    void markFinished();
    bool waitUntilFinished(int timeoutMs);

private:
    std::atomic<bool> stopped_{false};
    std::mutex lock_;
    std::condition_variable done_;
    bool finished_ = false;
};

// Handles every file in order and returns the counts; progress(done, total)
// after the 1st, 21st, 41st … and the last file, on a thread of the run.
// A raised stop flag ends the run after the files already in hand.
Counts execute(const Job& job, const std::function<void(int done, int total)>& progress,
               const std::atomic<bool>* stop = nullptr);

} // namespace TransferRun
