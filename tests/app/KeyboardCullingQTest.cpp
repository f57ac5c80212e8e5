// Culling from the keyboard in the real main window on a generated folder:
// clicks and key presses go through the window's key-down hook, and the
// decisions are then read back from disk: the folder's metadata file, the
// files' colour tags and the RAW files' XMP sidecars.
#include "app/VelmorineApp.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileLabels.h"
#include "platform/core/Settings.h"
#include "support/MainWindowSession.h"
#include "support/TestSupport.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

class KeyboardCullingQTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    static QString stem(int i) { return QString("DSC_%1").arg(i, 4, 10, QLatin1Char('0')); }
    static QString id(int i) { return stem(i).toLower(); }

private slots:
    void initTestCase() {
        TestSupport::prepareMainWindowTests(config_);
    }

    void decisionsFromTheKeyboardLandInAllThreePlaces() {
        QTemporaryDir dir;
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // 12 photos; every third one is a RAW+JPEG pair.
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(image.save(dir.path() + "/" + stem(i) + ".JPG", "JPG"));
            if (i % 3 == 0)
                TestSupport::writeFile(dir.path(), stem(i) + ".NEF", "raw bytes");
        }

        installBrowserServices();
        RootView window;
        QVERIFY(TestSupport::showActive(window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        QCOMPARE(view->state().items().size(), size_t(12));
        view->refreshNow();
        PhotoGridView* grid = view->grid();
        auto click = [&](int i, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            view->refreshNow();
            const QPoint centre = grid->cellRect(i - 1).center().toPoint() -
                                  QPoint(0, grid->verticalScrollBar()->value());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, centre);
        };
        auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::keyClick(target, key, modifiers);
        };
        auto current = [&] { return view->state().selectedID().value_or(QString()); };

        // No current item: the decision keys pass on and change nothing.
        press(Qt::Key_P);
        QVERIFY(view->state().selectedID() == std::nullopt);

        click(1);
        QCOMPARE(current(), id(1));
        press(Qt::Key_P);                       // 1 pick
        QCOMPARE(current(), id(2));
        press(Qt::Key_X);                       // 2 reject
        press(Qt::Key_1);                       // 3 red (RAW+JPEG)
        QCOMPARE(current(), id(4));
        press(Qt::Key_Right);
        press(Qt::Key_Left);
        press(Qt::Key_P, Qt::ControlModifier);  // Ctrl+P acts as P: 4 pick
        press(Qt::Key_U);                       // 5 undecided, stays
        QCOMPARE(current(), id(5));
        press(Qt::Key_8);                       // no label 8
        QCOMPARE(current(), id(5));

        // A Shift range and a Ctrl addition, labelled at once.
        click(6);
        click(9, Qt::ShiftModifier);
        click(12, Qt::ControlModifier);
        QCOMPARE(view->state().selectedIDs().size(), 5);
        press(Qt::Key_5);                       // 6-9 and 12 blue
        // At the last group there is nowhere to move: the selection stays as it was.
        QCOMPARE(current(), id(12));
        QCOMPARE(view->state().selectedIDs().size(), 5);
        click(9);
        press(Qt::Key_0);                       // 9 back to no label
        QCOMPARE(current(), id(9));

        // Ctrl+A takes every group on show.
        press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->state().selectedIDs().size(), 12);
        click(10);

        // A text field with the keyboard: typing never culls.
        auto* field = new QLineEdit(view);
        field->setGeometry(0, 0, 120, 24);
        field->show();
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClicks(field, "px3");
        QCOMPARE(field->text(), QString("px3"));
        QCOMPARE(current(), id(10));
        // A click on the grid takes the keyboard back.
        click(11);
        QVERIFY(!field->hasFocus());
        press(Qt::Key_7);                       // 11 gray
        QCOMPARE(current(), id(12));

        QVERIFY(PhotoMetadataStore::flushAll(5000));
        const QJsonObject json = TestSupport::readMetadataFile(dir.path());
        auto flag = [&](int i) { return json[id(i)].toObject()["flag"].toString(); };
        auto label = [&](int i) { return json[id(i)].toObject()["labelNumber"].toInt(); };
        QCOMPARE(flag(1), QString("pick"));
        QCOMPARE(flag(2), QString("reject"));
        QCOMPARE(flag(4), QString("pick"));
        QCOMPARE(flag(5), QString("none"));
        QCOMPARE(label(3), 1);
        for (int i : {6, 7, 8, 12})
            QCOMPARE(label(i), 5);
        QCOMPARE(label(9), 0);
        QCOMPARE(label(11), 7);
        QVERIFY(!json.contains(id(10)));

        // Sidecars beside the RAW files; JPEGs take none.
        QVERIFY(TestSupport::readFile(dir.path() + "/" + stem(3) + ".xmp").contains("xmp:Label=\"Red\""));
        QVERIFY(TestSupport::readFile(dir.path() + "/" + stem(6) + ".xmp").contains("xmp:Label=\"Blue\""));
        QVERIFY(!TestSupport::readFile(dir.path() + "/" + stem(9) + ".xmp").contains("xmp:Label=\"Blue\""));
        QVERIFY(TestSupport::readFile(dir.path() + "/" + stem(12) + ".xmp").contains("xmp:Label=\"Blue\""));
        QVERIFY(!QFile::exists(dir.path() + "/" + stem(11) + ".xmp"));

        if (!TestSupport::supportsUserXattrs(dir.path()))
            QSKIP("no user extended attributes here, so no colour tags to read");
        auto tag = [&](int i, const char* ext) { return FileLabels::read(dir.path() + "/" + stem(i) + ext); };
        QCOMPARE(tag(3, ".JPG"), std::optional<int>(6));  // red
        QCOMPARE(tag(3, ".NEF"), std::optional<int>(6));
        QCOMPARE(tag(7, ".JPG"), std::optional<int>(4));  // blue
        QCOMPARE(tag(12, ".NEF"), std::optional<int>(4));
        QCOMPARE(tag(9, ".NEF"), std::optional<int>(0));
        QCOMPARE(tag(11, ".JPG"), std::optional<int>(1));  // gray
        QCOMPARE(tag(1, ".JPG"), std::optional<int>(0));    // flags are not mirrored
    }
};

QTEST_MAIN(KeyboardCullingQTest)
#include "KeyboardCullingQTest.moc"
