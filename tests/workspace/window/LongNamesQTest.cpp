// A long file name never widens the workspace: the cover stays within the
// screen's available area, its buttons stay in sight, and every name it shows
// is shortened to its room with the whole name as a tooltip. With
// VELMORINE_SHOTS set to a folder it leaves a screenshot there.
#include "workspace/WorkspaceWindowFixture.h"
#include "workspace/viewer/DecisionBarView.h"
#include "workspace/window/ElidedNameLabel.h"
#include "workspace/window/WorkspaceBottomBar.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Whether the widget is shown and wholly inside the window's rectangle.
bool inSight(const QWidget* w, const QWidget* window) {
    if (!w->isVisible())
        return false;
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return window->rect().contains(r);
}

} // namespace

class LongNamesQTest : public QObject {
    Q_OBJECT
    WorkspaceTestConfig config_;

private slots:
    void aLongNameStaysWithinTheScreen_data() {
        QTest::addColumn<QString>("name");
        // 255 bytes in UTF-8, the most a Linux file name holds: 4 + 82 x 3 + 1 + 4.
        QString utf8 = QStringLiteral("IMG_");
        for (int i = 0; i < 82; ++i)
            utf8 += QChar(0x00E9 + (i % 2)) + QStringLiteral("x");
        utf8 += QStringLiteral("x.jpg");
        QTest::newRow("255 bytes") << utf8;
        QTest::newRow("120 characters without spaces") << QString(116, QLatin1Char('W')) + QStringLiteral(".JPG");
    }

    void aLongNameStaysWithinTheScreen() {
        QFETCH(QString, name);
        if (name.startsWith(QLatin1String("IMG")))
            QCOMPARE(name.toUtf8().size(), 255);
        else
            QCOMPARE(name.size(), 120);
        const QString stem = name.left(name.lastIndexOf(QLatin1Char('.')));
        WorkspaceFakes fakes;
        PhotoGroupList items{testGroup("short"), makePhotoGroup("long", stem, {"/photos/" + name}, 0, 0,
                                                                CullingFlag::none, std::nullopt)};
        QWidget main;
        main.resize(800, 600);
        main.show();
        CullingWorkspaceView view(fakes.inputs(items), fakes.services(), &main);
        view.state().setShowInfo(true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QRect screen = view.screen()->availableGeometry();
        // What the cover needs with a short name; a long one may add nothing.
        const int shortNeed = view.minimumSizeHint().width();
        view.model().moveNext();
        fakes.clock.advance(0.1);
        QImage image(1200, 800, QImage::Format_RGB32);
        image.fill(QColor(70, 90, 120));
        fakes.loader.answer("/photos/" + name, image);
        fakes.drain();
        QTest::qWait(50);

        QVERIFY2(view.minimumSizeHint().width() <= shortNeed,
                 qPrintable(QString("%1 > %2").arg(view.minimumSizeHint().width()).arg(shortNeed)));
        QVERIFY2(view.width() <= std::max(screen.width(), shortNeed), qPrintable(QString::number(view.width())));
        auto* bar = view.findChild<DecisionBarView*>();
        QVERIFY(inSight(bar->rejectButton(), &view));
        QVERIFY(inSight(bar->runButton(), &view));
        QVERIFY(inSight(view.bottomBar()->nextButton(), &view));
        QVERIFY(inSight(view.inspectorPanel(), &view));

        // Each name shown: within its own room, the whole one a tooltip.
        const auto names = view.findChildren<ElidedNameLabel*>();
        QVERIFY(!names.isEmpty());
        for (ElidedNameLabel* label : names) {
            if (!label->isVisible())
                continue;
            QVERIFY2(label->name().startsWith(stem.left(20)), qPrintable(label->name()));
            QCOMPARE(label->toolTip(), label->name());
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
            QVERIFY(label->text().contains(QChar(0x2026)));
            QVERIFY(inSight(label, &view));
        }
        // The inspector: the path within the panel, wrapped and shortened,
        // the whole one a tooltip; the name's two lines within it too.
        QTRY_VERIFY(view.findChild<QLabel*>("inspectorPath") != nullptr);
        auto* path = view.findChild<QLabel*>("inspectorPath");
        QCOMPARE(path->toolTip(), QString("/photos/" + name));
        QVERIFY(inSight(path, view.inspectorPanel()));
        QVERIFY(path->text().contains(QChar(0x2026)));
        for (QWidget* w : view.inspectorPanel()->findChildren<QWidget*>())
            if (w->isVisible() && w->toolTip() == stem)
                QVERIFY(inSight(w, view.inspectorPanel()));
        saveShot(view, QStringLiteral("workspace-long-name-"));

        // Back on a short name the cover keeps the screen's size.
        view.model().movePrevious();
        QTest::qWait(20);
        QVERIFY(view.width() <= std::max(screen.width(), shortNeed));
    }
};

QTEST_MAIN(LongNamesQTest)
#include "LongNamesQTest.moc"
