/*
 * Starts real processes from fake desktop entries and checks which arguments each one received. An
 * entry's Exec line names a small shell script that leaves one finished file per start in a runs
 * folder; the tests wait for those files and compare their contents with the files they asked to
 * open. Planning and batching are also checked directly, without starting anything. Starts are
 * detached, so a test has to wait for the expected runs before it reads them, and linger a little
 * before it claims that nothing ran.
 */
#include "platform/desktop/ApplicationLauncher.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/WorkerThreads.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace ApplicationLauncher {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Batch; a
// failed comparison then prints the entry and its files instead of raw bytes.
void PrintTo(const Batch& b, std::ostream* os) {
    *os << b.entryPath.toStdString() << ": " << b.files.join(", ").toStdString();
}
} // namespace ApplicationLauncher

namespace {

// A private XDG tree with a fake application: a script that writes the
// arguments it was started with, NUL-separated, to a file of its own.
class ApplicationLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(dir.isValid());
        data = TestSupport::makeFolder(dir.path(), "share");
        config = TestSupport::makeFolder(dir.path(), "config");
        runs = TestSupport::makeFolder(dir.path(), "runs");
        photos = TestSupport::makeFolder(dir.path(), "photos");
        // mktemp gives each start a file of its own, so parallel starts cannot mix. The rename
        // comes last: a name ending in .done means the arguments are completely written, and a
        // half-written file is never read as a run. Arguments "a" and "b" are stored as a, NUL, b,
        // NUL, which keeps even a line break inside a name intact.
        script = TestSupport::writeFile(dir.path(), "bin/record-args",
                                        "#!/bin/sh\nf=$(mktemp \"" + QFile::encodeName(runs) +
                                            "/run.XXXXXX\")\nprintf '%s\\0' \"$@\" > \"$f\"\nmv \"$f\" \"$f.done\"\n");
        // Exec names the script itself rather than sh, so it needs the execute bit to start.
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    }
    Applications::Locations locations() const { return {{data}, {config}, QStringLiteral("en"), {}}; }
    // Writes an application entry and returns its path. The name serves both as file name and as
    // Name, and extra is appended inside the same group, so it must consist of whole lines.
    QString entry(const QString& name, const QByteArray& exec, const QByteArray& extra = {}) {
        return TestSupport::writeFile(data, "applications/" + name,
                                      "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec +
                                          "\n" + extra);
    }
    // The script path goes in unquoted, so it stays one argument only while the temporary path has
    // no spaces.
    QByteArray scriptExec(const QByteArray& code) const { return QFile::encodeName(script) + " " + code; }

    // The argument lists of the finished runs, sorted so the order of detached starts does not matter.
    std::vector<QStringList> finishedRuns() const {
        std::vector<QStringList> out;
        for (const QString& name : QDir(runs).entryList({"*.done"}, QDir::Files)) {
            QStringList args;
            const QByteArray bytes = TestSupport::readFile(runs + "/" + name);
            // Splitting "a\0b\0" gives "a", "b" and an empty piece after the final NUL, which is
            // removed below. A truly empty argument earlier in the list is kept.
            for (const QByteArray& part : bytes.split('\0'))
                args << QString::fromUtf8(part);
            if (!args.isEmpty())
                args.removeLast();  // after the last NUL
            out.push_back(args);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Waits for at least count runs, so one too many does not end as a timeout; the exact number
    // is settled by the caller's comparison with finishedRuns().
    bool waitForRuns(size_t count) {
        const bool ok = waitUntil([&] { return finishedRuns().size() >= count; }, 10000);
        TestSupport::spin(100);  // a stray extra run would show by now
        return ok;
    }

    QTemporaryDir dir;
    QString data, config, runs, photos, script;
};

} // namespace

TEST_F(ApplicationLauncherTest, FileNamesArriveUnchangedOneArgumentEach) {
    // Each name would be changed or split by a shell, a naive split at spaces or lines, or an
    // option parser: space, both quotes, leading dash, command substitution, line break.
    const QStringList files = {
        TestSupport::writeFile(photos, "a b.jpg"),
        TestSupport::writeFile(photos, "it's \"quoted\".jpg"),
        TestSupport::writeFile(photos, "-rf.jpg"),
        TestSupport::writeFile(photos, "$(touch pwned) `touch pwned2`;x.jpg"),
        TestSupport::writeFile(photos, "line\nbreak.jpg"),
    };
    const QString list = entry("list.desktop", scriptExec("--open %F"));
    // open() returns a failure or nothing, so an empty result means the start succeeded.
    ASSERT_FALSE(ApplicationLauncher::open(list, files));
    ASSERT_TRUE(waitForRuns(1));
    EXPECT_EQ(finishedRuns(), (std::vector<QStringList>{QStringList{"--open"} + files}));

    // Clears the first run so that only the second entry's starts are counted. The folder must
    // come back at the same path, because that path is written into the script.
    QDir(runs).removeRecursively();
    QDir().mkpath(runs);
    const QString single = entry("single.desktop", scriptExec("%u"));
    ASSERT_FALSE(ApplicationLauncher::open(single, files));
    ASSERT_TRUE(waitForRuns(files.size()));
    // %u takes one URL per start, so five files mean five runs with one percent-encoded argument
    // each. The list is sorted because finishedRuns() sorts too.
    std::vector<QStringList> expected;
    for (const QString& f : files)
        expected.push_back({QUrl::fromLocalFile(f).toString(QUrl::FullyEncoded)});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(finishedRuns(), expected) << "one start per file for an entry that takes one";
    EXPECT_FALSE(QFile::exists(photos + "/pwned")) << "nothing passed through a shell";
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/pwned"));
}

TEST_F(ApplicationLauncherTest, BrokenEntriesNeverStartAndFailuresSayWhy) {
    const QString photo = TestSupport::writeFile(photos, "IMG_1.JPG");
    // In order, the entries that must be refused: a file code inside quotes, a Type other than
    // Application, a file over the size limit (the filler alone reaches the limit and the header
    // lines exceed it), text without an entry group, and a path with no file.
    const QString quoted = entry("quoted.desktop", "sh -c \"" + scriptExec("%f") + "\"");
    const QString link = TestSupport::writeFile(data, "applications/link.desktop",
                                                "[Desktop Entry]\nType=Link\nName=L\nURL=x\nExec=" + scriptExec("%f") + "\n");
    const QString huge = entry("huge.desktop", scriptExec("%f"), QByteArray(Applications::maximumEntrySize, '#'));
    const QString junk = TestSupport::writeFile(data, "applications/junk.desktop", "not an entry at all");
    // This entry is well formed; only its program does not exist, so the failure comes from the
    // start and not from reading the entry.
    const QString missing = entry("missing.desktop", "/nonexistent/velmorine-no-such-editor %F");
    for (const QString& path : {quoted, link, huge, junk, dir.path() + "/absent.desktop"}) {
        const auto failure = ApplicationLauncher::open(path, {photo});
        ASSERT_TRUE(failure) << path.toStdString();
        EXPECT_FALSE(failure->error.isEmpty());
    }
    const auto failure = ApplicationLauncher::open(missing, {photo});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->entryPath, missing);
    // Starts are detached, so give a stray one time to leave its file before asserting that there
    // is none.
    TestSupport::spin(300);
    EXPECT_TRUE(finishedRuns().empty());

    QStringList logged;
    // The sink captures a local list by reference, so the previous one is put back before the
    // ASSERT below can leave the test.
    const Log::Sink previous = Log::setSystemSink([&](const QString& line) { logged << line; });
    ApplicationLauncher::logOpenFailure(*failure);
    Log::setSystemSink(previous);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0], "Velmorine: gagal membuka foto di " + missing + ": " + failure->error);
    // Percent markers inside the path or the error must come through literally; filling a template
    // with chained arg() calls would replace the "%2" or "%1" of an inserted value.
    EXPECT_EQ(ApplicationLauncher::openFailureLine({"/a/%2.desktop", "no %1"}),
              "Velmorine: gagal membuka foto di /a/%2.desktop: no %1");
}

TEST_F(ApplicationLauncherTest, ListsOverTheArgumentLimitAreSplitNeverDropped) {
    QStringList files;
    for (int i = 0; i < 400; ++i)
        files << QStringLiteral("/card/DCIM/100CANON/a rather long file name number %1.CR3").arg(i);
    // The 400 paths have 56 to 58 characters each, about 23,000 together, so at 4096 bytes a start
    // they need at least six starts; hence the check for more than five.
    const qint64 limit = 4096;
    struct Case {
        QByteArray exec;
        QStringList before, after;
    };
    // before and after are the fixed arguments around the files. Each split start must repeat them
    // all, including flatpak's closing @@, or the later starts would run a different command.
    for (const Case& c : {Case{"editor --open %F", {"editor", "--open"}, {}},
                          Case{"/usr/bin/flatpak run org.x.Y @@ %F @@", {"/usr/bin/flatpak", "run", "org.x.Y", "@@"}, {"@@"}}}) {
        DesktopEntry e;
        e.isApplication = true;
        e.exec = QString::fromUtf8(c.exec);
        const auto lines = ApplicationLauncher::plan(e, files, limit);
        ASSERT_TRUE(lines) << c.exec.toStdString();
        EXPECT_GT(lines->size(), 5u);
        QStringList seen;
        for (const QStringList& line : *lines) {
            EXPECT_LE(ApplicationLauncher::argumentBytes(line), limit);
            EXPECT_EQ(line.mid(0, c.before.size()), c.before);
            EXPECT_EQ(line.mid(line.size() - c.after.size()), c.after);
            // Cuts the fixed arguments off both ends and joins what remains across the starts, so
            // a lost, repeated or reordered file shows up in the comparison with files.
            seen += line.mid(c.before.size(), line.size() - c.before.size() - c.after.size());
        }
        EXPECT_EQ(seen, files) << "every file once, in order";
        EXPECT_EQ(ApplicationLauncher::plan(e, files)->size(), 1u) << "the real limit takes them in one start";
    }
    DesktopEntry perFile;
    perFile.isApplication = true;
    perFile.exec = "viewer %f";
    EXPECT_EQ(ApplicationLauncher::plan(perFile, files, limit)->size(), size_t(files.size()));
    DesktopEntry list;
    list.isApplication = true;
    list.exec = "editor %F";
    // At 5001 characters this path exceeds the limit alone. It still gets a start of its own, and
    // "/a" and "/b" are not merged around it, since that would change the order.
    const QString tooLong = "/" + QString(5000, 'x');
    EXPECT_EQ(ApplicationLauncher::plan(list, {"/a", tooLong, "/b"}, limit),
              (std::vector<QStringList>{{"editor", "/a"}, {"editor", tooLong}, {"editor", "/b"}}));
    EXPECT_GT(ApplicationLauncher::systemArgumentLimit(), 16 * 1024);
}

TEST_F(ApplicationLauncherTest, DefaultApplicationsAreBatchedByTypeInFirstSeenOrder) {
    // No default is set for JPEG, so list.desktop is found through its MimeType line. For PNG,
    // mimeapps.list names single.desktop, which declares no types itself, and that choice beats
    // other.desktop, which does declare PNG.
    const QString list = entry("list.desktop", scriptExec("%F"), "MimeType=image/jpeg;\n");
    const QString single = entry("single.desktop", scriptExec("--one %f"));
    entry("other.desktop", scriptExec("--other %F"), "MimeType=image/png;image/jpeg;\n");
    TestSupport::writeFile(config, "mimeapps.list", "[Default Applications]\nimage/png=single.desktop\n");
    const QStringList files = {
        TestSupport::writeFile(photos, "a.jpg"), TestSupport::writeFile(photos, "b.png"),
        TestSupport::writeFile(photos, "c.JPG"), TestSupport::writeFile(photos, "d.velmorine-unknown-kind"),
        TestSupport::writeFile(photos, "e.png"),
    };
    const Applications apps(locations());
    // a.jpg opens the first batch and b.png the second; c.JPG and e.png join the batch of their
    // type. The file of unknown kind belongs to no batch.
    EXPECT_EQ(ApplicationLauncher::defaultApplicationBatches(apps, files),
              (std::vector<ApplicationLauncher::Batch>{{list, {files[0], files[2]}}, {single, {files[1], files[4]}}}));

    // The optional tells "not called back yet" from "called back with an empty list", which is the
    // success expected here.
    std::optional<std::vector<ApplicationLauncher::Failure>> failures;
    ApplicationLauncher::openWithDefaultApplications(
        files, [&](std::vector<ApplicationLauncher::Failure> f) { failures = std::move(f); }, locations());
    ASSERT_TRUE(waitUntil([&] { return failures.has_value(); }, 10000));
    EXPECT_TRUE(failures->empty());
    // Three starts: one for both JPEGs, as %F takes a list, and one for each PNG, as %f takes a
    // single file. The "--one" runs sort first because "-" comes before "/".
    ASSERT_TRUE(waitForRuns(3));
    EXPECT_EQ(finishedRuns(), (std::vector<QStringList>{{"--one", files[1]}, {"--one", files[4]}, {files[0], files[2]}}));
}

TEST_F(ApplicationLauncherTest, ApplicationsStartAtTheInterfacePriorityNotThePoolsLowerOne) {
    // A process keeps the priority of the thread that starts it, and the
    // utility pool that reads the entries runs lowered: an editor started
    // there would stay slow for its whole life.
    const QString niceScript = TestSupport::writeFile(
        dir.path(), "bin/record-nice",
        "#!/bin/sh\nf=$(mktemp \"" + QFile::encodeName(runs) + "/run.XXXXXX\")\nnice > \"$f\"\nmv \"$f\" \"$f.done\"\n");
    QFile::setPermissions(niceScript, QFile::permissions(niceScript) | QFileDevice::ExeOwner);
    const QString app = entry("nice.desktop", QFile::encodeName(niceScript) + " %F", "MimeType=image/jpeg;\n");
    const QStringList files = {TestSupport::writeFile(photos, "a.jpg")};

    // Confirms the premise first: if the utility pool were not lowered, the final comparison would
    // hold wherever the start took place.
    std::optional<int> poolNice;
    Dispatch::global(Dispatch::Priority::utility, [&] { poolNice = WorkerThreads::currentNice(); });
    ASSERT_TRUE(waitUntil([&] { return poolNice.has_value(); }, 10000));
    ASSERT_GT(*poolNice, 0);

    // Both asynchronous ways to open files are used, and each must start the program once, which
    // makes the two runs awaited below.
    bool defaultsDone = false, laterDone = false;
    ApplicationLauncher::openWithDefaultApplications(files, [&](auto) { defaultsDone = true; }, locations());
    ApplicationLauncher::openLater(app, files, [&](auto failure) {
        EXPECT_FALSE(failure);
        laterDone = true;
    });
    ASSERT_TRUE(waitUntil([&] { return defaultsDone && laterDone; }, 10000));
    ASSERT_TRUE(waitForRuns(2));
    // Compares with the niceness of the test's own thread rather than with 0, so the test also
    // holds when the whole run was started at a lowered priority.
    for (const QString& name : QDir(runs).entryList({"*.done"}, QDir::Files))
        EXPECT_EQ(TestSupport::readFile(runs + "/" + name).trimmed(), QByteArray::number(WorkerThreads::currentNice()));
}
