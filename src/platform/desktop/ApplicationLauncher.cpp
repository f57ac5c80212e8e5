/*
 * Turns a desktop entry and a list of files into command lines that fit the system's argument
 * limit, and starts them as detached processes. Planning expands the entry once for all files and
 * splits the result only when one long line would pass the limit. The asynchronous entry points
 * read desktop entries on a utility thread, then pass the parsed entries and files by value to the
 * main thread, where the processes start and the completion runs. Failures are collected along the
 * way and do not stop the remaining starts.
 */
#include "platform/desktop/ApplicationLauncher.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"

#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <algorithm>
#include <cstring>
#include <unistd.h>

extern char** environ;

namespace ApplicationLauncher {

namespace {

// An argument or environment string costs its bytes, a closing zero and one pointer in the table
// that lists it.
constexpr qint64 pointerBytes = qint64(sizeof(char*));

// With 8-byte pointers, "A=b" counts as 3 + 1 + 8 = 12 bytes.
qint64 environmentBytes() {
    qint64 bytes = 0;
    for (char** e = environ; e && *e; ++e)
        bytes += qint64(std::strlen(*e)) + 1 + pointerBytes;
    return bytes;
}

// Whether the entry puts a list of files on one line (%F, %U): asked by
// expanding two stand-in files and seeing whether they share a line.
bool takesList(const DesktopEntry& entry) {
    // An entry that takes one file at a time gives two lines here. One without any file code gives
    // a single line too and so counts as taking a list.
    const auto lines = Applications::commandLines(entry, {QStringLiteral("/a"), QStringLiteral("/b")});
    return lines && lines->size() == 1;
}

} // namespace

// sysconf gives -1 when it has no fixed limit to report, and 128 KiB is used then. With a limit of
// 2097152 bytes and 4096 bytes of environment, 2097152 - 4096 - 65536 = 2027520 remain. The floor
// of 16 KiB keeps a huge environment from making the result tiny or negative.
qint64 systemArgumentLimit() {
    const long max = ::sysconf(_SC_ARG_MAX);
    const qint64 system = max > 0 ? qint64(max) : qint64(128 * 1024);
    // Room for what the loader and the child's own additions take.
    return std::max<qint64>(16 * 1024, system - environmentBytes() - 64 * 1024);
}

// Measured in UTF-8, since a QString's length counts UTF-16 units and not bytes. With 8-byte
// pointers, {"view", "/a.jpg"} takes 8 + 13 + 15 = 36 bytes.
qint64 argumentBytes(const QStringList& commandLine) {
    qint64 bytes = pointerBytes;  // the closing null pointer
    for (const QString& arg : commandLine)
        bytes += qint64(arg.toUtf8().size()) + 1 + pointerBytes;
    return bytes;
}

std::optional<std::vector<QStringList>> plan(const DesktopEntry& entry, const QStringList& files,
                                             qint64 argumentLimit) {
    auto whole = Applications::commandLines(entry, files);
    if (!whole)
        return std::nullopt;
    // commandLines returns at least one line whenever it returns a value, so front() exists. One
    // file cannot be split further, and an entry that takes single files already has a line for
    // each.
    if (files.size() < 2 || !takesList(entry) || argumentBytes(whole->front()) <= argumentLimit)
        return whole;

    // Too long for one start: consecutive runs of the files, each as long as
    // the limit allows. A file's share is what it adds to the bare line.
    const auto bare = Applications::commandLines(entry, {});
    const qint64 base = bare ? argumentBytes(bare->front()) : 0;
    std::vector<QStringList> lines;
    QStringList chunk;
    qint64 used = base;
    // Turns the collected files into a line and resets the count to the bare line. An empty chunk
    // adds nothing, so no line without files comes out of the split.
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        if (auto line = Applications::commandLines(entry, chunk))
            lines.insert(lines.end(), line->begin(), line->end());
        chunk.clear();
        used = base;
    };
    for (const QString& file : files) {
        const auto one = Applications::commandLines(entry, {file});
        // Measured by a real expansion, so the longer form of a URL is counted. With a base of
        // 100, a limit of 160 and three files of 30 each, two files reach 160 and still fit; the
        // third would make 190, so it opens a second line at 130.
        const qint64 share = one ? argumentBytes(one->front()) - base : 0;
        if (!chunk.isEmpty() && used + share > argumentLimit)
            flush();
        chunk.append(file);
        used += share;
    }
    // The last run of files never meets the limit inside the loop; without this call those files
    // would be lost.
    flush();
    return lines;
}

std::optional<Failure> open(const DesktopEntry& entry, const QStringList& files) {
    if (!entry.isApplication)
        return Failure{entry.path, QStringLiteral("not an application entry")};
    const auto lines = plan(entry, files);
    if (!lines)
        return Failure{entry.path, QStringLiteral("malformed Exec line")};
    std::optional<Failure> first;
    // Each line is tried even after a failure, so one bad start does not keep back the other
    // files.
    for (const QStringList& line : *lines) {
        QProcess process;
        process.setProgram(line.front());
        process.setArguments(line.mid(1));
        // The child reads end of file at once and cannot take input from the terminal this
        // application was started in.
        process.setStandardInputFile(QProcess::nullDevice());
        // startDetached stands first in the condition on purpose: with the operands swapped,
        // nothing more would be started once a failure was recorded.
        if (!process.startDetached() && !first)
            first = Failure{entry.path, process.errorString()};
    }
    return first;
}

std::optional<Failure> open(const QString& entryPath, const QStringList& files) {
    const auto entry = Applications::readEntryFile(entryPath, Applications::systemLocations().locale);
    if (!entry)
        return Failure{entryPath, QStringLiteral("not a readable desktop entry")};
    return open(*entry, files);
}

std::vector<Batch> defaultApplicationBatches(const Applications& applications, const QStringList& files) {
    QMimeDatabase db;
    QHash<QString, QString> defaultOfType;  // type name -> entry path ("" for none)
    QHash<QString, qsizetype> batchOfEntry;
    std::vector<Batch> batches;
    for (const QString& file : files) {
        const QString type = db.mimeTypeForFile(file).name();
        auto it = defaultOfType.constFind(type);
        // The type is resolved once and also remembered when no application was found, so a
        // thousand files of one type cost one search through the lists.
        if (it == defaultOfType.constEnd()) {
            const QStringList apps = applications.applicationsToOpen(file);
            it = defaultOfType.insert(type, apps.isEmpty() ? QString() : apps.front());
        }
        const QString& entry = it.value();
        if (entry.isEmpty())
            continue;
        auto b = batchOfEntry.constFind(entry);
        if (b == batchOfEntry.constEnd()) {
            // The index is taken before the push, when the size equals the position the new batch
            // will get. Indexes stay valid when the vector grows, as pointers to its elements
            // would not. If a and c open with X and b with Y, the files a, b, c give X {a, c} and
            // Y {b}.
            b = batchOfEntry.insert(entry, qsizetype(batches.size()));
            batches.push_back({entry, {}});
        }
        batches[size_t(b.value())].files.append(file);
    }
    return batches;
}

void openWithDefaultApplications(const QStringList& files, std::function<void(std::vector<Failure>)> completion,
                                 std::optional<Applications::Locations> locations) {
    Dispatch::global(Dispatch::Priority::utility, [files, completion = std::move(completion),
                                                   locations = std::move(locations)]() mutable {
        const Applications applications(locations ? *locations : Applications::systemLocations());
        std::vector<std::pair<std::optional<DesktopEntry>, Batch>> planned;
        // entryAt still sees the path, because std::move is only a cast here: the batch is moved
        // inside emplace_back, after both arguments have been evaluated.
        for (Batch& batch : defaultApplicationBatches(applications, files))
            planned.emplace_back(applications.entryAt(batch.entryPath), std::move(batch));
        // Started on the main thread: a process keeps the scheduling priority
        // of the thread that starts it, and this pool's threads run lowered.
        Dispatch::onMain([planned = std::move(planned), completion = std::move(completion)]() mutable {
            std::vector<Failure> failures;
            for (const auto& [entry, batch] : planned) {
                // An entry may have gone or become unreadable since the folders were scanned; that
                // is reported like a failed start.
                const auto failure = entry ? open(*entry, batch.files)
                                           : std::optional<Failure>(Failure{batch.entryPath,
                                                                            QStringLiteral("not a readable desktop entry")});
                if (failure)
                    failures.push_back(*failure);
            }
            if (completion)
                completion(std::move(failures));
        });
    });
}

void openLater(const QString& entryPath, const QStringList& files, std::function<void(std::optional<Failure>)> completion) {
    Dispatch::global(Dispatch::Priority::utility, [entryPath, files, completion = std::move(completion)]() mutable {
        auto entry = Applications::readEntryFile(entryPath, Applications::systemLocations().locale);
        // The parsed entry travels with the task, so the main thread does not read the file again.
        Dispatch::onMain([entryPath, files, entry = std::move(entry), completion = std::move(completion)] {
            const auto failure = entry ? open(*entry, files)
                                       : std::optional<Failure>(Failure{entryPath, QStringLiteral("not a readable desktop entry")});
            if (completion)
                completion(failure);
        });
    });
}

// Both values go in by one arg call, so a "%2" inside the entry path stays as it is and is not
// replaced by the error.
QString openFailureLine(const Failure& failure) {
    return QStringLiteral("Velmorine: gagal membuka foto di %1: %2").arg(failure.entryPath, failure.error);
}

void logOpenFailure(const Failure& failure) { Log::system(openFailureLine(failure)); }

} // namespace ApplicationLauncher
