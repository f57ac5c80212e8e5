/*
 * Turns a typed name fragment into photo groups by asking the file-name index, walking folders, or
 * both. search picks the sources, and the concurrent functions start one detached thread per root,
 * which adds to a shared FanOut and then calls leave. The caller waits in waitAndCopy for the last
 * thread or a timeout and takes whatever has been found by then. makeSearchGroups finally removes
 * repeated paths and builds the groups.
 */
#include "library/FilenameSearch.h"

#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileIndex.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"
#include "platform/core/WorkerThreads.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace PhotoLibraryService {
namespace FilenameSearch {
namespace {

using Clock = std::chrono::steady_clock;

// Negative seconds count as zero, and fractions of a millisecond are cut off: 0.0015 gives 1 ms.
std::chrono::milliseconds millis(double seconds) {
    return std::chrono::milliseconds(qint64(std::max(0.0, seconds) * 1000.0));
}

bool admits(PhotoFileTypeFilter filter, const QString& path) {
    return supportedPhotoExtensions().contains(Text::lowerExtension(path))
        && PhotoFileTypeFilters::matches(filter, path);
}

// The state a fan-out shares with its tasks. A task still busy when the
// caller stops waiting keeps it alive and its late additions die with it.
struct FanOut {
    // Guards the other members once the threads are running.
    std::mutex lock;
    std::condition_variable finished;
    // Set to the number of roots before the first thread starts; otherwise an early finisher could
    // bring it to zero while others have yet to begin.
    int unfinished = 0;
    QStringList results;
    QSet<QString> seen;  // index runs only
};

// Each task calls this once, after its last addition. The count changes under the lock, so the
// waiter cannot miss the wake-up between testing the count and going to sleep.
void leave(const std::shared_ptr<FanOut>& state) {
    std::lock_guard<std::mutex> guard(state->lock);
    --state->unfinished;
    state->finished.notify_all();
}

// Returns a copy made under the lock, because after a timeout tasks may still be appending. The
// list is then simply what was found so far.
QStringList waitAndCopy(const std::shared_ptr<FanOut>& state, double seconds) {
    std::unique_lock<std::mutex> guard(state->lock);
    state->finished.wait_for(guard, millis(seconds), [&] { return state->unfinished == 0; });
    return state->results;
}

// A name that does not survive decoding could never be opened by its path.
bool decodeName(const char* raw, QString& out) {
    out = QFile::decodeName(raw);
    for (const char* p = raw; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return QFile::encodeName(out) == QByteArray(raw);
    }
    return true;
}

// For the typed name IMG_1.JPG, lower is "img_1.jpg" and stem is "img_1", so IMG_1.CR2 matches by
// its stem although it does not contain the whole text.
struct Needle {
    QString lower;               // NFC, lower-cased
    std::optional<QString> stem; // when the needle is a whole photo file name
};

// Walks depth first with its own stack of open folders instead of recursion. Entering a subfolder
// pushes it, and when it is exhausted the parent's handle carries on where it stopped. Each level
// keeps one directory handle open.
void walk(const std::shared_ptr<FanOut>& state, const QString& root, const Needle& needle,
          PhotoFileTypeFilter filter, int maxResults, Clock::time_point deadline) {
    struct Level {
        DIR* dir;
        QString path;
    };
    std::vector<Level> stack;
    std::set<std::pair<dev_t, ino_t>> visited;  // a folder reached twice (bind mounts) is walked once
    auto enter = [&](QString path) {
        // isSystemFolder rejects /run itself, so a walk coming down from / would never reach the
        // media folder without this swap.
        if (path == QLatin1String("/run"))
            path = QStringLiteral("/run/media");
        if (isSystemFolder(path))
            return;
        DIR* dir = opendir(QFile::encodeName(path).constData());
        if (!dir)
            return;  // unreadable folders are passed over
        struct stat st;
        // Device and inode identify the folder whatever path led to it. If fstat fails, the folder
        // is walked without this check.
        if (fstat(dirfd(dir), &st) == 0 && !visited.insert({st.st_dev, st.st_ino}).second) {
            closedir(dir);
            return;
        }
        stack.push_back({dir, path});
    };
    enter(standardizedPath(root));

    while (!stack.empty()) {
        const struct dirent* entry = readdir(stack.back().dir);
        if (!entry) {
            closedir(stack.back().dir);
            stack.pop_back();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        {
            // The limit is shared by all roots of the scan, so the list is checked under the lock
            // before each further entry.
            std::lock_guard<std::mutex> guard(state->lock);
            if (state->results.size() >= maxResults)
                break;
        }
        // Tested between entries only; a call blocked on a slow drive is not interrupted, which is
        // why the caller has a timed wait of its own.
        if (Clock::now() > deadline)
            break;
        if (entry->d_name[0] == '.')
            continue;  // hidden, and nothing below it is walked
        QString name;
        if (!decodeName(entry->d_name, name))
            continue;
        // This reference points into the stack and may dangle once enter pushes a level, so path
        // is built as a separate string first.
        const QString& folder = stack.back().path;
        const QString path = (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + name;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            // Symbolic links are neither files nor folders here: no loops through them.
            struct stat st;
            if (lstat(QFile::encodeName(path).constData(), &st) != 0)
                continue;
            // Everything that is neither a file nor a folder is filed under DT_LNK, which the test
            // for DT_REG below then drops.
            type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_LNK;
        }
        if (type == DT_DIR) {
            enter(path);
            continue;
        }
        if (type != DT_REG || !admits(filter, name))
            continue;
        const QString folded = Text::foldKey(name);
        if (folded.contains(needle.lower) || (needle.stem && Text::foldKey(Text::fileStem(name)) == *needle.stem)) {
            std::lock_guard<std::mutex> guard(state->lock);
            state->results.append(path);
        }
    }
    // Leaving the loop by the limit or the deadline leaves folders open; after a complete walk the
    // stack is empty.
    for (Level& level : stack)
        closedir(level.dir);
}

} // namespace

// The slash in the prefix test keeps look-alikes apart: /sys/kernel is a system folder, /system is
// not. Below /run, only /run/media and its contents pass.
bool isSystemFolder(const QString& path) {
    static const QStringList system = {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")};
    for (const QString& s : system) {
        if (path == s || path.startsWith(s + QLatin1Char('/')))
            return true;
    }
    return path == QLatin1String("/run")
        || (path.startsWith(QLatin1String("/run/")) && path != QLatin1String("/run/media")
            && !path.startsWith(QLatin1String("/run/media/")));
}

QStringList indexSearch(const FileIndex& index, const QString& needle, const std::optional<QString>& scopeURL,
                        PhotoFileTypeFilter typeFilter, int maxResults, double timeout) {
    return index.findByName(needle, scopeURL, maxResults, timeout,
                            [typeFilter](const QString& path) { return admits(typeFilter, path); });
}

// maxResults holds for each run, not for the union, so three roots with a limit of 5000 can yield
// up to 15000 files.
QStringList concurrentIndexSearch(const FileIndex& index, const QString& needle, const QStringList& roots,
                                  PhotoFileTypeFilter typeFilter, int maxResults, double timeout) {
    if (roots.isEmpty())
        return {};
    auto state = std::make_shared<FanOut>();
    state->unfinished = int(roots.size());
    for (const QString& root : roots) {
        // The index is copied: a run outliving the wait must not reach back to the caller.
        WorkerThreads::thread([state, index, needle, root, typeFilter, maxResults, timeout] {
            // The query runs outside the lock, so the roots do not hold each other up.
            const QStringList files = indexSearch(index, needle, root, typeFilter, maxResults, timeout);
            {
                std::lock_guard<std::mutex> guard(state->lock);
                for (const QString& file : files) {
                    // Overlapping roots can report one file twice; the standardized path is the
                    // key, while the first reported spelling is what is returned.
                    const QString key = standardizedPath(file);
                    if (state->seen.contains(key))
                        continue;
                    state->seen.insert(key);
                    state->results.append(file);
                }
            }
            leave(state);
        }).detach();
    }
    return waitAndCopy(state, timeout + waitMargin);
}

QStringList concurrentDirectoryScan(const QString& needle, const QStringList& roots, PhotoFileTypeFilter typeFilter,
                                    int maxResults, double timeBudget) {
    if (roots.isEmpty())
        return {};
    Needle n;
    n.lower = Text::foldKey(needle);
    // A needle that is a whole photo file name also finds the other files of its stem.
    const qsizetype dot = needle.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && supportedPhotoExtensions().contains(needle.mid(dot + 1).toLower()))
        n.stem = Text::foldKey(needle.left(dot));
    // One deadline for all roots, fixed before the threads start. With a budget of 8 s and the 2 s
    // margin the caller waits at most about 10 s.
    const Clock::time_point deadline = Clock::now() + millis(timeBudget);
    auto state = std::make_shared<FanOut>();
    state->unfinished = int(roots.size());
    for (const QString& root : roots) {
        WorkerThreads::thread([state, root, n, typeFilter, maxResults, deadline] {
            walk(state, root, n, typeFilter, maxResults, deadline);
            leave(state);
        }).detach();
    }
    return waitAndCopy(state, timeBudget + waitMargin);
}

// Keeps the first spelling and the order of arrival. Index and walk results may name the same
// file, and concurrentDirectoryScan does not remove repeats itself.
PhotoGroupList makeSearchGroups(const QStringList& files) {
    QStringList unique;
    QSet<QString> seen;
    for (const QString& file : files) {
        const QString key = standardizedPath(file);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        unique.append(file);
    }
    return makeGroupsByFolder(unique);
}

} // namespace FilenameSearch

PhotoGroupList search(const QString& query, const std::optional<QString>& scopeURL, PhotoFileTypeFilter typeFilter,
                      const QStringList& fallbackScanRoots) {
    return search(query, scopeURL, typeFilter, fallbackScanRoots, FileIndex::system());
}

PhotoGroupList search(const QString& query, const std::optional<QString>& scopeURL, PhotoFileTypeFilter typeFilter,
                      const QStringList& fallbackScanRoots, const FileIndex& index) {
    using namespace FilenameSearch;
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return {};

    QStringList roots;
    QSet<QString> seenRoots;
    for (const QString& root : fallbackScanRoots) {
        const QString key = standardizedPath(root);
        if (seenRoots.contains(key))
            continue;
        seenRoots.insert(key);
        roots.append(root);
    }

    QStringList files;
    // With a scope the fallback roots are ignored. An empty index answer is not taken as final:
    // the folder is walked as well.
    if (scopeURL) {
        if (index.covers(*scopeURL))
            files = indexSearch(index, needle, *scopeURL, typeFilter, resultCap, indexTimeout);
        if (files.isEmpty())
            files = concurrentDirectoryScan(needle, {*scopeURL}, typeFilter, resultCap, scanBudget);
    } else if (!roots.isEmpty()) {
        // The index speaks only for the roots it covers; the others (cards
        // mounted since its last build, pruned mounts) are always walked.
        QStringList covered, walked;
        for (const QString& root : roots)
            (index.covers(root) ? covered : walked).append(root);
        if (!covered.isEmpty())
            files = concurrentIndexSearch(index, needle, covered, typeFilter, resultCap, indexTimeout);
        // With / covered and a card not, index hits for / leave only the card to walk; no hits,
        // and both are walked.
        if (files.isEmpty())
            walked = roots;
        if (!walked.isEmpty())
            files += concurrentDirectoryScan(needle, walked, typeFilter, resultCap, scanBudget);
    } else {
        // With neither scope nor roots there is nothing to walk, so the index answer stands even
        // when empty.
        files = indexSearch(index, needle, std::nullopt, typeFilter, resultCap, indexTimeout);
    }
    return makeSearchGroups(files);
}

} // namespace PhotoLibraryService
