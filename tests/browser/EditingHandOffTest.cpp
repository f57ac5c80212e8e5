// Ctrl+E in the grid, end to end: the labels reach the files' tags and the
// RAW sidecars before the default application starts, every time; unwritable
// sidecars are reported first; the files open with the application that
// mimeapps.list names, all in one start for an entry that takes a list.
// The application is a script in a private XDG tree that records, at start,
// each argument with the tag and the sidecar label it finds on disk.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

struct Alert {
    QString title, message;
};

// One argument as the script found it on disk: its path, its tag value, and the matched sidecar
// text such as xmp:Label="Purple". The last two are empty when nothing was found. The defaulted
// comparison lets whole runs be compared with EXPECT_EQ.
struct Arrival {
    QString file, tags, sidecarLabel;
    bool operator==(const Arrival&) const = default;
};

// Builds a private desktop setup in which a shell script is the default editor, then reads back
// what the script recorded. Unlike the alerts, label writing is left to the real mirror, since its
// effect on disk is what the script looks for.
class EditingHandOffTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved_ = BrowserServices::shared();
        BrowserServices& s = BrowserServices::shared();
        s.presentInfoAlert = [this](const QString& t, const QString& m) { alerts.push_back({t, m}); };
        s.loadThumbnailAsync = nullptr;
        s.mark = [](const QString&) {};
        PhotoMetadataStore::setExternalLabelMirror(std::make_shared<FileLabelMirror>());

        // The old values are saved before the first qputenv below, and TearDown writes them back.
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                 "XDG_CURRENT_DESKTOP"})
            env_.emplace_back(name, qgetenv(name));
        const QString data = TestSupport::makeFolder(dir.path(), "xdg/data");
        const QString config = TestSupport::makeFolder(dir.path(), "xdg/config");
        qputenv("XDG_DATA_HOME", data.toUtf8());
        // The system folders stay: the file-type database lives there.
        qputenv("XDG_DATA_DIRS", (TestSupport::makeFolder(dir.path(), "xdg/sysdata") + ":/usr/local/share:/usr/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", config.toUtf8());
        qputenv("XDG_CONFIG_DIRS", TestSupport::makeFolder(dir.path(), "xdg/sysconfig").toUtf8());
        // With no desktop named, desktop-specific variants of mimeapps.list play no part in
        // choosing the application.
        qputenv("XDG_CURRENT_DESKTOP", "");

        runs = TestSupport::makeFolder(dir.path(), "runs");
        // Per argument the script writes three fields, each closed by a NUL, which cannot occur in
        // a path. A missing tag or sidecar leaves its field empty but still closed, so the count
        // holds. The sidecar name swaps the last extension for .xmp, so A.NEF and A.JPG both lead
        // to A.xmp. The rename to .done comes last, so a reader never picks up a half-written
        // record.
        const QString script = TestSupport::writeFile(
            dir.path(), "bin/editor",
            "#!/bin/sh\nout=$(mktemp \"" + QFile::encodeName(runs) +
                "/run.XXXXXX\")\n"
                "for a in \"$@\"; do\n"
                "  printf '%s\\0' \"$a\" >> \"$out\"\n"
                "  getfattr --only-values -n user.xdg.tags -- \"$a\" >> \"$out\" 2>/dev/null\n"
                "  printf '\\0' >> \"$out\"\n"
                "  x=\"${a%.*}.xmp\"\n"
                "  if [ -f \"$x\" ]; then grep -o 'xmp:Label=\"[A-Za-z]*\"' \"$x\" | tr -d '\\n' >> \"$out\"; fi\n"
                "  printf '\\0' >> \"$out\"\n"
                "done\nmv \"$out\" \"$out.done\"\n");
        // The written file needs the execute bit before the desktop entry can start it. The
        // existing permissions are kept.
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        // %F accepts a list of files, which is what allows one start for the whole selection. With
        // %f the application would be started per file.
        TestSupport::writeFile(data, "applications/test-editor.desktop",
                               "[Desktop Entry]\nType=Application\nName=Test Editor\nExec=" +
                                   QFile::encodeName(script) + " %F\nMimeType=image/jpeg;image/x-nikon-nef;\n");
        // Both types name the same entry, so a NEF and a JPEG can go to the editor together.
        TestSupport::writeFile(config, "mimeapps.list",
                               "[Default Applications]\nimage/jpeg=test-editor.desktop\n"
                               "image/x-nikon-nef=test-editor.desktop\n");
    }
    void TearDown() override {
        view.reset();
        for (const auto& [name, value] : env_)
            qputenv(name, value);
        PhotoMetadataStore::setExternalLabelMirror(nullptr);
        BrowserServices::shared() = saved_;
    }

    // Parses the finished records, one inner vector per start of the script.
    std::vector<std::vector<Arrival>> finishedRuns() const {
        std::vector<std::vector<Arrival>> out;
        // QDir::Time puts the newest first and Reversed turns that round, so index 0 is the first
        // start and index 1 the second.
        for (const QString& name : QDir(runs).entryList({"*.done"}, QDir::Files, QDir::Time | QDir::Reversed)) {
            const QList<QByteArray> parts = TestSupport::readFile(runs + "/" + name).split('\0');
            std::vector<Arrival> run;
            // The closing NUL leaves one empty part at the end. Three files give 10 parts, read at
            // 0, 3 and 6, and the bound stops the loop before the leftover.
            for (qsizetype i = 0; i + 2 < parts.size(); i += 3)
                run.push_back({QString::fromUtf8(parts[i]), QString::fromUtf8(parts[i + 1]), QString::fromUtf8(parts[i + 2])});
            out.push_back(run);
        }
        return out;
    }
    // Hands the event straight to the view, so no window focus is needed. The text is the control
    // character that Ctrl+E produces.
    bool pressCtrlE(ContentView& v) {
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier, QStringLiteral("\x05"));
        return v.handleKeyDownEvent(event);
    }

    QTemporaryDir dir;
    QString runs;
    std::unique_ptr<ContentView> view;
    std::vector<Alert> alerts;
    BrowserServices saved_;
    std::vector<std::pair<const char*, QByteArray>> env_;
};

} // namespace

TEST_F(EditingHandOffTest, CtrlEWritesLabelsOutThenOpensTheSelectionEveryTime) {
    const QString shoot = TestSupport::makeFolder(dir.path(), "shoot");
    const QString aRaw = TestSupport::writeFile(shoot, "A.NEF"), aJpg = TestSupport::writeFile(shoot, "A.JPG");
    // The leading dash, space, $(x) and quotes would be altered if the path passed through a shell
    // unquoted. It must reach the script unchanged.
    const QString bJpg = TestSupport::writeFile(shoot, "-b $(x) 'q'.JPG");
    const bool tags = TestSupport::supportsUserXattrs(shoot);
    view = std::make_unique<ContentView>();
    ContentView& v = *view;
    v.controller().loadFolder(shoot, true);
    // Three files but two groups, because A.NEF and A.JPG share a name.
    ASSERT_TRUE(waitUntil([&] { return !v.state().isLoading() && v.state().items().size() == 2; }));
    for (const PhotoGroupPtr& g : v.state().items())
        g->setLabelNumber(6);  // published only: nothing has reached the files yet
    v.controller().selectAllVisible();
    ASSERT_FALSE(QFile::exists(shoot + "/A.xmp"));

    ASSERT_TRUE(pressCtrlE(v));
    ASSERT_TRUE(waitUntil([&] { return finishedRuns().size() == 1; }, 10000));
    const QString tag = tags ? QStringLiteral("Purple") : QString();
    std::vector<Arrival> first = finishedRuns()[0];
    // The order of the arguments is not part of the check. Sorted by path, "-b" comes before "A",
    // and A.JPG before A.NEF.
    std::sort(first.begin(), first.end(), [](const Arrival& a, const Arrival& b) { return a.file < b.file; });
    // A.JPG shows the sidecar label because the script looks up A.xmp for it as well. The other
    // JPEG has no RAW partner and so no sidecar.
    EXPECT_EQ(first, (std::vector<Arrival>{{bJpg, tag, ""}, {aJpg, tag, "xmp:Label=\"Purple\""}, {aRaw, tag, "xmp:Label=\"Purple\""}}))
        << "one start for the list-taking editor, labels on disk before it ran";
    EXPECT_TRUE(alerts.empty());

    // Again, after the sidecar was removed elsewhere: written again, opened again.
    QFile::remove(shoot + "/A.xmp");
    // The label number has not changed since the first press, so this fails if writing is skipped
    // for labels that were already saved.
    ASSERT_TRUE(pressCtrlE(v));
    ASSERT_TRUE(waitUntil([&] { return finishedRuns().size() == 2; }, 10000));
    std::vector<Arrival> second = finishedRuns()[1];
    ASSERT_EQ(second.size(), 3u);
    EXPECT_TRUE(std::any_of(second.begin(), second.end(), [&](const Arrival& a) {
        return a.file == aRaw && a.sidecarLabel == "xmp:Label=\"Purple\"";
    }));
    // Placed last so that the sidecar and start checks still run where tags cannot be stored.
    if (!tags)
        GTEST_SKIP() << "this filesystem keeps no user extended attributes; tags not checked";
}

TEST_F(EditingHandOffTest, UnwritableSidecarsAreReportedBeforeTheFilesOpen) {
    const QString shoot = TestSupport::makeFolder(dir.path(), "shoot");
    const QString raw = TestSupport::writeFile(shoot, "B.NEF");
    TestSupport::makeFolder(shoot, "B.xmp");  // a folder where the sidecar goes
    view = std::make_unique<ContentView>();
    // The group is built by hand and passed straight to the controller, so no folder load is
    // involved.
    PhotoGroupList groups = {makePhotoGroup(shoot + "\nb", "B", {raw}, 2, 0, CullingFlag::none)};
    view->controller().openInEditingApp(groups);
    // The run has to finish even though the sidecar could not be written. A failed label is
    // reported but does not hold the file back.
    ASSERT_TRUE(waitUntil([&] { return finishedRuns().size() == 1; }, 10000));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Sebagian label Adobe belum tersimpan");
    EXPECT_EQ(alerts[0].message,
              "1 file RAW belum bisa ditulis ke sidecar XMP. Periksa izin folder dan sidecar yang sudah ada.");
    EXPECT_EQ(finishedRuns()[0].size(), 1u) << "the files open all the same";
}

TEST_F(EditingHandOffTest, NothingToOpenStillTakesTheKey) {
    view = std::make_unique<ContentView>();
    int syncs = 0;
    // Counts the calls and still completes with 0, so an unwanted synchronisation would go on to
    // the opening step and show in both checks below.
    BrowserServices::shared().synchronizeExternalLabels = [&](const PhotoGroupList&, const std::optional<QString>&,
                                                              std::function<void(int)> done) {
        ++syncs;
        done(0);
    };
    EXPECT_TRUE(pressCtrlE(*view)) << "handled without a selection";
    view->controller().openInEditingApp({makePhotoGroup("x\ny", "Y", {}, 3, 0, CullingFlag::none)});
    // Something that must not happen gives no condition to wait for, so the event loop runs for a
    // while to let late work appear.
    TestSupport::spin(200);
    EXPECT_EQ(syncs, 0) << "groups without files give no label synchronisation";
    EXPECT_TRUE(finishedRuns().empty());
}
