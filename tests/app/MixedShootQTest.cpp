// A shoot as it comes off a card and a phone, culled in the real main window:
// JPEGs of several sizes and orientations with EXIF, RAW+JPEG twins, lone
// RAW files, HEIC, clips of odd sizes, an empty and a truncated file, random
// bytes under photo names and a subfolder. The grid, the workspace stepped
// through quickly across photos and clips, and the decisions read back from
// disk; nothing may hang or crash on the broken files.
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileLabels.h"
#include "platform/core/Settings.h"
#include "ui/Sheet.h"
#include "support/DecodingFixtures.h"
#include "support/MainWindowSession.h"
#include "support/TestSupport.h"
#include "workspace/window/CullingWorkspaceView.h"

#include <QJsonObject>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace ImageFixtures;

// One long test over one folder. writeShoot() returns the ids it expects, the grid and then the
// workspace make decisions on those groups, and the decisions are read back from disk at the end.
// Which HEIC files and clips exist depends on what the machine can encode, so the expected list is
// built while writing.
class MixedShootQTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // A coloured picture that differs by index: the hue is i * 37 modulo 360, so 1 gives 37 and 10
    // gives 10. The ten lines turn about the centre: for k = 0 the line is the diagonal from the
    // top left, for k = 5 it is level at half height.
    static QImage scene(int w, int h, int i) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 3));
        for (int k = 0; k < 10; ++k)
            p.drawLine(0, k * h / 10, w, h - k * h / 10);
        return image;
    }

    // Null when no sheet is up or the current one is of another kind. The view must already have
    // its sheet host, which is used here without a check.
    static CullingWorkspaceView* workspace(ContentView* view) {
        return qobject_cast<CullingWorkspaceView*>(view->sheets()->current());
    }

    // Writes the shoot; returns the ids of the groups expected on show.
    static QStringList writeShoot(const QString& root) {
        // Lower-case base names, the same form that key() in the test makes from a group's primary
        // file.
        QStringList ids;
        const int sizes[][2] = {{3000, 2000}, {2000, 3000}, {1920, 1080}, {1080, 1920}, {800, 600}, {150, 2000}};
        for (int i = 1; i <= 18; ++i) {
            // i starts at 1, so the first photo is 2000 x 3000 and photo 6 takes entry 0, 3000 x
            // 2000. Over 18 photos each size comes up three times.
            const auto& s = sizes[i % 6];
            Exif exif;
            exif.make = QByteArray("NIKON CORPORATION");
            exif.model = QByteArray("NIKON Z 6_2");
            // Photos 4, 8, 12 and 16 get orientation 6, photos 7 and 14 get 8, and the other
            // twelve get 1.
            exif.orientation = i % 4 == 0 ? 6 : (i % 7 == 0 ? 8 : 1);
            exif.iso = {400};
            // EXIF stores these as fractions: 1/250 s here and 28/10, that is f/2.8, below.
            exif.exposureTime = std::make_pair(1u, 250u);
            exif.fNumber = std::make_pair(28u, 10u);
            const QString stem = QString("DSC_%1").arg(i, 4, 10, QLatin1Char('0'));
            TestSupport::writeFile(root, stem + ".JPG", jpegWithExif(scene(s[0], s[1], i), exif, 80));
            ids << stem.toLower();
        }
        for (int i = 1; i <= 5; ++i) {
            // 2 and 4 are upright: their preview is 800 x 1200 and the DNG carries orientation 6.
            // The other three are 1200 x 800 and pass no orientation.
            const bool portrait = i % 2 == 0;
            const QImage preview = scene(portrait ? 800 : 1200, portrait ? 1200 : 800, 50 + i);
            const QString stem = QString("RAW_%1").arg(i, 4, 10, QLatin1Char('0'));
            // Two pictures go into each file, a small one fitted into 160 x 120 with its
            // proportions kept and the larger preview.
            TestSupport::writeFile(root, stem + ".DNG",
                                   dngWithPreviews(6000, 4000, {preview.scaled(160, 120, Qt::KeepAspectRatio), preview},
                                                   portrait ? std::optional<int>(6) : std::nullopt));
            // The same stem as the DNG, so the two files are one group and add one id.
            TestSupport::writeFile(root, stem + ".JPG", jpeg(preview));
            ids << stem.toLower();
        }
        // A RAW file without a JPEG beside it and with a single preview.
        TestSupport::writeFile(root, "RAW_0006.DNG", dngWithPreviews(6000, 4000, {scene(1600, 1067, 60)}));
        ids << "raw_0006";
        for (int i = 1; i <= 2; ++i) {
            const QByteArray bytes = heic(scene(640, 480, 70 + i));
            // Nothing came out of the encoder: neither the file nor its id is added, and the
            // comparison of the lists still holds.
            if (bytes.isEmpty())
                continue;
            TestSupport::writeFile(root, QString("IMG_%1.HEIC").arg(4000 + i), bytes);
            ids << QString("img_%1").arg(4000 + i);
        }
        // The id is added when the clip was really written, as with the HEIC files.
        if (writeEncodedVideo(root + "/CLIP_0001.MP4", 216, 384, "libx264", "yuv420p"))
            ids << "clip_0001";
        // Odd width and odd height.
        if (writeEncodedVideo(root + "/CLIP_0002.MP4", 217, 385, "mpeg4", "yuv420p"))
            ids << "clip_0002";
        TestSupport::writeFile(root, "EMPTY_0001.JPG", QByteArray());
        ids << "empty_0001";
        const QByteArray whole = jpeg(scene(1600, 1200, 80));
        // The first third of a valid JPEG: the start of the file is intact and the picture data
        // breaks off.
        TestSupport::writeFile(root, "TRUNC_0001.JPG", whole.left(whole.size() / 3));
        ids << "trunc_0001";
        QByteArray noise(40000, Qt::Uninitialized);
        // The bytes come from the global generator and differ from run to run, so no check may
        // depend on what they happen to contain.
        for (char& c : noise)
            c = char(QRandomGenerator::global()->bounded(256));
        TestSupport::writeFile(root, "NOISE_0001.NEF", noise);
        // The length is given because the prefix contains a zero byte, at which a plain literal
        // would be cut off.
        TestSupport::writeFile(root, "NOISE_0002.JPG", QByteArray("\xFF\xD8\xFF\xE1\x00\x10", 6) + noise);
        // Here the very first byte is zero, so without the length the prefix would be empty. The
        // literal is split in two because the f of "ftyp" is a hex digit and would be read as part
        // of the escape before it.
        TestSupport::writeFile(root, "NOISE_0003.HEIC", QByteArray("\0\0\0\x18" "ftypheic", 12) + noise);
        ids << "noise_0001" << "noise_0002" << "noise_0003";
        // Its id is left out of the list on purpose of the comparison below: a photo from the
        // subfolder showing up in the grid would fail it.
        TestSupport::writeFile(root + "/Sesi 2", "SESI_001.JPG", jpeg(scene(400, 300, 90)));
        return ids;
    }

private slots:
    void initTestCase() {
        TestSupport::prepareMainWindowTests(config_);
        // Set before the workspace is first opened, since the test types its keys as soon as that
        // window is active.
        Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), true);
    }

    void aMixedShootIsCulledInTheGridAndTheWorkspace() {
        QTemporaryDir dir;
        const QStringList ids = writeShoot(dir.path());

        installBrowserServices();
        RootView window;
        window.resize(1400, 900);
        QVERIFY(TestSupport::showActive(window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, dir.path(), 20000));
        QStringList shown;
        auto key = [](const PhotoGroupPtr& g) { return QFileInfo(g->primaryURL()).completeBaseName().toLower(); };
        for (const PhotoGroupPtr& g : view->state().items())
            shown << key(g);
        QStringList expected = ids;
        // Both lists are sorted: what is checked is which groups are on show, not their order.
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);

        // Every cell settles, the broken files included: a thumbnail or a failure.
        PhotoGridView* grid = view->grid();
        view->refreshNow();
        for (int pass = 0; pass < 3; ++pass) {
            // Top, bottom, top again, with time after each move for the cells that came into view
            // to start loading.
            grid->verticalScrollBar()->setValue(pass == 1 ? grid->verticalScrollBar()->maximum() : 0);
            QTest::qWait(200);
        }
        grid->verticalScrollBar()->setValue(0);
        view->refreshNow();

        // Keys go to the widget that has the focus, as real typing would, and to the grid when
        // none has it.
        auto press = [&](Qt::Key key) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::keyClick(target, key);
        };
        // Looks the group up anew on each call and gives null for an unknown name. The clip checks
        // further down use that to skip a clip that could not be encoded.
        auto group = [&](const QString& name) -> PhotoGroupPtr {
            for (const PhotoGroupPtr& g : view->state().items())
                if (key(g) == name)
                    return g;
            return nullptr;
        };
        const QString firstID = view->state().items().front()->id();
        // The name of a group's record in the metadata file: a clip is filed under its full file
        // name, "clip_0001.mp4", a photo under its base name, "raw_0002".
        auto record = [](const PhotoGroupPtr& g) {
            const QFileInfo file(g->primaryURL());
            return g->isVideo() ? file.fileName().toLower() : file.completeBaseName().toLower();
        };
        // Held before any key is pressed, because the keys move the selection on and the same four
        // groups are checked again at the end.
        std::vector<PhotoGroupPtr> firstFour(view->state().items().begin(), view->state().items().begin() + 4);
        const QPoint first = grid->cellRect(0).center().toPoint() - QPoint(0, grid->verticalScrollBar()->value());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first);
        QCOMPARE(view->state().selectedID(), std::optional<QString>(firstID));
        // P, X and 3 each decide on the current photo and move to the next; U stays. The four keys
        // thus fall on the first four groups, and the selection ends on the fourth.
        press(Qt::Key_P);
        press(Qt::Key_X);
        press(Qt::Key_3);
        press(Qt::Key_U);
        QCOMPARE(firstFour[0]->flag(), CullingFlag::pick);
        QCOMPARE(firstFour[1]->flag(), CullingFlag::reject);
        QCOMPARE(firstFour[2]->labelNumber(), 3);
        QCOMPARE(view->state().selectedID(), std::optional<QString>(firstFour[3]->id()));

        // The workspace on the first twin, then held arrows to the end and back.
        view->controller().selectSingle(group("raw_0002")->id());
        // The selection is made before the workspace is shown, since the workspace opens on the
        // selected group.
        view->state().setShowCullingWorkspace(true);
        QTRY_VERIFY(workspace(view));
        CullingWorkspaceView* cover = workspace(view);
        // Keys are sent to the focused widget, so the workspace must be the active window before
        // the first one.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(cover));
        QCOMPARE(cover->model().currentGroup()->id(), group("raw_0002")->id());
        auto type = [&](Qt::Key k) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : cover;
            QTest::keyClick(target, k);
        };
        const int count = int(view->state().items().size());
        for (int i = 0; i < count; ++i) {
            type(Qt::Key_Right);
            // Two presses in three are followed at once by the next; the third gives the event
            // loop 5 ms, so finished work can arrive in the middle of the run.
            if (i % 3 == 0)
                QTest::qWait(5);
        }
        for (int i = 0; i < count; ++i)
            type(Qt::Key_Left);
        // On a clip the arrows seek it instead: the back run ends on the last clip.
        QVERIFY(cover->model().currentGroup()->isVideo());
        QCOMPARE(key(cover->model().currentGroup()), QString("clip_0002"));
        // Each kind on screen for a moment, from the first item: the large
        // preview or the clip comes up; the bottom bar's step passes a clip.
        cover->state().setCurrentIndex(0);
        for (int i = 0; i < count; ++i) {
            const PhotoGroupPtr now = cover->model().currentGroup();
            QVERIFY(now);
            // For a photo the end of loading is awaited, not a picture, because the broken files
            // have none to show. A load that never ended would fail here after 10 s.
            if (now->isVideo())
                QTRY_VERIFY_WITH_TIMEOUT(cover->state().videoPlayer() != nullptr, 5000);
            else
                QTRY_VERIFY_WITH_TIMEOUT(!cover->state().loadingImage(), 10000);
            cover->model().moveNext();
        }

        // Decisions on the twin, the lone RAW, a clip and the broken files.
        auto decide = [&](const QString& name, Qt::Key k) {
            // decide() needs a workspace already open and leaves a new one open. It selects the
            // group in the view, closes the old workspace and opens another, which must start on
            // that group.
            view->controller().selectSingle(group(name)->id());
            cover->dismiss();
            QTRY_VERIFY(!workspace(view));
            view->state().setShowCullingWorkspace(true);
            QTRY_VERIFY(workspace(view));
            // The old workspace is gone, and type() uses this variable by reference, so it has to
            // point to the new window before the key is sent.
            cover = workspace(view);
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(cover));
            QCOMPARE(cover->model().currentGroup()->id(), group(name)->id());
            type(k);
        };
        decide("raw_0002", Qt::Key_P);
        decide("raw_0006", Qt::Key_2);
        decide("trunc_0001", Qt::Key_X);
        decide("empty_0001", Qt::Key_X);
        if (group("clip_0001"))
            decide("clip_0001", Qt::Key_P);
        // Closes the workspace left open by the last decide().
        type(Qt::Key_Escape);
        QTRY_VERIFY(!workspace(view));

        // Pending saves have to reach the disk before the metadata file is read.
        QVERIFY(PhotoMetadataStore::flushAll(5000));
        const QJsonObject json = TestSupport::readMetadataFile(dir.path());
        // A missing record gives an empty string, so a decision that was not saved fails its
        // comparison.
        auto flag = [&](const QString& id) { return json[id].toObject()["flag"].toString(); };
        QCOMPARE(flag("raw_0002"), QString("pick"));
        QCOMPARE(json["raw_0006"].toObject()["labelNumber"].toInt(), 2);
        QCOMPARE(flag("trunc_0001"), QString("reject"));
        QCOMPARE(flag("empty_0001"), QString("reject"));
        if (group("clip_0001"))
            QCOMPARE(flag("clip_0001.mp4"), QString("pick"));
        // The decisions made in the grid are still there after those from the workspace. record()
        // is needed because a clip may be among the first four.
        QCOMPARE(flag(record(firstFour[0])), QString("pick"));
        QCOMPARE(flag(record(firstFour[1])), QString("reject"));
        QCOMPARE(json[record(firstFour[2])].toObject()["labelNumber"].toInt(), 3);
        QVERIFY(!QFile::exists(dir.path() + "/RAW_0006.xmp"));  // a DNG keeps its metadata inside
        // The RAW file of a culled pair is still in its place.
        QVERIFY(QFileInfo::exists(dir.path() + "/RAW_0002.DNG"));
        // Label and tag numbers are different scales: label 2, set above, reads back as tag 7.
        // Where the file system takes no user attributes there is no tag to read.
        if (TestSupport::supportsUserXattrs(dir.path()))
            QCOMPARE(FileLabels::read(dir.path() + "/RAW_0006.DNG"), std::optional<int>(7));  // orange
    }
};

QTEST_MAIN(MixedShootQTest)
#include "MixedShootQTest.moc"
