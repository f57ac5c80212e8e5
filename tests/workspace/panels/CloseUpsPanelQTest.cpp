// The close-ups panel as a person sees it: the badge, one card per face or
// region in order, crops filling cards in place, the placeholder after the
// sixth face, and the empty state.
#include "workspace/panels/CloseUpCards.h"
#include "workspace/panels/CloseUpsPanel.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

// Builds a result whose targetCount, faceAssessments and focusRegions agree, one entry per face
// with ids from 0 upwards, so a test can compare a card's position with its face id. Each rect
// starts 0.1 further right, so up to ten faces stay inside the 0 to 1 range.
BlurPhotoResult faceResult(int faces) {
    BlurPhotoResult r;
    r.id = QStringLiteral("g");
    r.focusKind = BlurFocusKind::eyes;
    r.targetCount = faces;
    r.sharpness = 0.7;
    r.verdict = BlurVerdict::sharp;
    for (int i = 0; i < faces; ++i) {
        FaceAssessment f;
        f.id = i;
        // Both rects are equal, so the tests don't depend on which of the two a crop is cut from.
        f.rect = f.closeUpRect = QRectF(0.1 * i, 0.2, 0.1, 0.1);
        f.reasoning = QStringLiteral("Kualitas baik");
        r.faceAssessments.push_back(f);
        r.focusRegions.push_back(f.rect);
    }
    return r;
}

QImage crop() {
    // A new QImage has undefined pixels until it is filled.
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    return img;
}

} // namespace

// Every slot builds its own panel, so no state passes between tests. QVERIFY and QCOMPARE return
// from the slot when they fail, so a wrong card count stops the test before a card is indexed.
class CloseUpsPanelQTest : public QObject {
    Q_OBJECT
private slots:
    void faceCardsInOrderWithCropsInPlace() {
        CloseUpsPanel panel;
        panel.resize(430, 700);
        panel.show();
        const BlurPhotoResult r = faceResult(7);
        QHash<int, QImage> crops;
        panel.setContent(true, true, &r, crops);
        QCOMPARE(panel.badgeText(), std::optional<QString>(QStringLiteral("7 faces")));
        QCOMPARE(panel.list(), CloseUpsList::faces);
        const auto cards = panel.faceCards();
        QCOMPARE(cards.size(), 7);
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(cards[i]->face().id, i);
            QVERIFY(!cards[i]->hasCrop());
        }
        // The crops arrive later for the same result: the cards stay, the
        // first six take theirs, the seventh keeps its placeholder.
        for (int i = 0; i < 6; ++i)
            crops.insert(i, crop());
        panel.setContent(true, true, &r, crops);
        // The lists hold pointers, so this compares card identity, not looks. Rebuilding the cards
        // would fail here, before the old pointers are used again below.
        QCOMPARE(panel.faceCards(), cards);
        for (int i = 0; i < 6; ++i)
            QVERIFY(cards[i]->hasCrop());
        QVERIFY(!cards[6]->hasCrop());
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("closeUpsBadge"))->text(), QStringLiteral("7 faces"));
        // Grabbing renders the panel with its cards into a pixmap, so their painting runs too.
        QVERIFY(!panel.grab().isNull());
    }

    void regionCardsForABodyResult() {
        CloseUpsPanel panel;
        BlurPhotoResult r;
        r.focusKind = BlurFocusKind::person;
        // The badge and the cards count different things: targetCount 1 gives "1 area", while the
        // three focusRegions give three cards.
        r.targetCount = 1;
        r.focusRegions = {QRectF(0, 0, 0.2, 0.5), QRectF(0.3, 0, 0.2, 0.5), QRectF(0.6, 0, 0.2, 0.5)};
        // Crops are keyed by position in the list, so key 1 fills the second card and leaves the
        // first without one.
        panel.setContent(true, true, &r, {{1, crop()}});
        QCOMPARE(panel.badgeText(), std::optional<QString>(QStringLiteral("1 area")));
        const auto cards = panel.regionCards();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards[2]->index(), 2);
        QVERIFY(!cards[0]->hasCrop());
        QVERIFY(cards[1]->hasCrop());
        QVERIFY(panel.faceCards().isEmpty());
    }

    void emptyStateWithoutRegionsOrResult() {
        CloseUpsPanel panel;
        BlurPhotoResult r = faceResult(2);
        // Without regions the list is empty even though two face assessments remain, and the badge
        // still reads "2 faces".
        r.focusRegions.clear();
        panel.setContent(true, true, &r, {});
        QCOMPARE(panel.list(), CloseUpsList::empty);
        QCOMPARE(panel.badgeText(), std::optional<QString>(QStringLiteral("2 faces")));
        QCOMPARE(panel.findChild<QStackedWidget*>()->currentIndex(), 0);
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("closeUpsEmptyTitle")));

        // A new photo with faces, then one without a result: the badge goes.
        const BlurPhotoResult two = faceResult(2);
        panel.setContent(true, true, &two, {});
        QCOMPARE(panel.faceCards().size(), 2);
        panel.setContent(true, true, nullptr, {});
        QCOMPARE(panel.badgeText(), std::nullopt);
        QCOMPARE(panel.list(), CloseUpsList::empty);
    }

    void widthStaysInItsRange() {
        CloseUpsPanel panel;
        QCOMPARE(panel.minimumWidth(), 350);
        QCOMPARE(panel.maximumWidth(), 500);
        QCOMPARE(panel.sizeHint().width(), 430);
    }
};

// Creates the application object that widgets need, then runs the private slots as tests. The moc
// file is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(CloseUpsPanelQTest)
#include "CloseUpsPanelQTest.moc"
