// The strip on screen: arrivals and departures as it scrolls over 5,000
// undated photos, clicks with their modifiers, centring on the photo.
#include "workspace/filmstrip/FilmstripView.h"

#include <QScrollBar>
#include <QtTest>

// Shows a FilmstripView and mirrors its onAppear and onDisappear callbacks in a set of ids, which
// is then checked against the strip after each change. The callbacks are assigned before setItems
// so that the mirror misses no arrival. Scrolling, centring, clicking and emptying act on one
// strip in turn, and each step relies on the position the last one left. The static text helpers
// are checked without a widget.
class FilmstripViewQTest : public QObject {
    Q_OBJECT
private slots:
    void scrollingReportsOnlyTheCellsThatCameAndWent() {
        PhotoGroupList items;
        std::vector<int> scenes, starts;
        for (int i = 0; i < 5000; ++i) {
            items.push_back(makePhotoGroup(QString("p%1").arg(i), QString("P%1").arg(i), {QString("/s/P%1.JPG").arg(i)},
                                           0, 0, CullingFlag::none));
            // Scene number and start position both equal the index, so each photo begins a scene
            // of its own.
            scenes.push_back(i);
            starts.push_back(i);
        }
        FilmstripView strip;
        QSet<QString> onScreen;
        int arrivals = 0;
        strip.onAppear = [&](const PhotoGroupPtr& g) {
            // A second arrival without a departure in between fails here. QVERIFY inside a lambda
            // returns only from the lambda, so the test body runs on with the failure recorded.
            QVERIFY(!onScreen.contains(g->id()));
            onScreen.insert(g->id());
            ++arrivals;
        };
        // remove() returns false for an unknown id, so a departure with no earlier arrival fails.
        strip.onDisappear = [&](const PhotoGroupPtr& g) { QVERIFY(onScreen.remove(g->id())); };
        strip.resize(216, 700);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        strip.setItems(items, scenes, starts);
        QTRY_VERIFY(!onScreen.isEmpty());
        const QStringList visible = strip.visibleIDs();
        QCOMPARE(onScreen, QSet<QString>(visible.begin(), visible.end()));
        QVERIFY(onScreen.size() < 10);
        QVERIFY(onScreen.contains("p0"));

        strip.verticalScrollBar()->setValue(strip.verticalScrollBar()->maximum());
        // No event loop turn runs after setValue(), so the callbacks must have fired inside it.
        QVERIFY(onScreen.contains("p4999"));
        QVERIFY(!onScreen.contains("p0"));
        // Counts the first screen too, so a jump that built the cells in between would go far past
        // 20.
        QVERIFY(arrivals < 20);

        strip.scrollToCentre(2500, false);
        QVERIFY(onScreen.contains("p2500"));
        const QRect cell = strip.cellViewportRect(2500);
        // With a viewport 700 high the middle is 350, so a cell centre from 347 to 353 passes.
        QVERIFY(std::abs(cell.center().y() - strip.viewport()->height() / 2) <= 3);

        QList<QPair<int, Qt::KeyboardModifiers>> clicks;
        strip.onClick = [&](int p, Qt::KeyboardModifiers m) { clicks.append({p, m}); };
        QTest::mouseClick(strip.viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
        QTest::mouseClick(strip.viewport(), Qt::LeftButton, Qt::ShiftModifier, cell.center());
        QTest::mouseClick(strip.viewport(), Qt::LeftButton, {}, QPoint(2, cell.center().y()));  // beside the cell
        // Three clicks were sent, but the one at x = 2 misses the cell and must not be reported.
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0].first, 2500);
        QCOMPARE(clicks[0].second, Qt::KeyboardModifiers(Qt::ControlModifier));
        QCOMPARE(clicks[1].second, Qt::KeyboardModifiers(Qt::ShiftModifier));

        // A new list replaces the cells: departures for every old one.
        strip.setItems({}, {}, {});
        QVERIFY(onScreen.isEmpty());
    }

    void sceneHeaderTexts() {
        QCOMPARE(FilmstripView::sceneTitle(2, 7), QString("Scene 2 / 7"));
        auto undated = makePhotoGroup("a", "a", {"/s/A.JPG"}, 0, 0, CullingFlag::none);
        QVERIFY(FilmstripView::sceneTime(*undated).isEmpty());
        auto dated = makePhotoGroup("b", "b", {"/s/B.JPG"}, 0, 0, CullingFlag::none,
                                    QDateTime(QDate(2026, 5, 1), QTime(14, 5), Qt::LocalTime));
        // Only the hour is compared, which leaves the layout around it open.
        QVERIFY(FilmstripView::sceneTime(*dated).contains("14"));
        QVERIFY(FilmstripView::helpText().contains("Ctrl-klik: tambah/lepas dari pilihan"));
    }
};

QTEST_MAIN(FilmstripViewQTest)
#include "FilmstripViewQTest.moc"
