#pragma once
// What the tests of the workspace window share: a configuration folder of
// their own with the guide already dismissed, previews cached in a colour per
// photo so the image on screen tells whose it is, the window at cover size,
// and the checks of what it shows.
#include "workspace/WorkspaceFakes.h"
#include "platform/core/Settings.h"
#include "workspace/viewer/WorkspaceViewer.h"
#include "workspace/window/CullingWorkspaceView.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// Held by the test object, so it is made once the application is and before
// the first test runs: the guide never covers the workspace, and no test
// reads or writes the user's own settings.
class WorkspaceTestConfig {
public:
    WorkspaceTestConfig() {
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
        Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), true);
    }

private:
    QTemporaryDir dir_;
};

struct WorkspaceWindowFixture {
    WorkspaceFakes fakes;
    // Each photo's preview colour, by id.
    QHash<QString, QColor> colours;

    static QColor colourOf(int i) { return QColor::fromHsv((i * 53) % 360, 200, 200); }

    // Every preview is cached, each in its own colour.
    void cachePreviews(const PhotoGroupList& items) {
        for (int i = 0; i < int(items.size()); ++i) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(colourOf(i));
            fakes.loader.cache.insert(items[size_t(i)]->primaryURL(), image);
            colours.insert(items[size_t(i)]->id(), colourOf(i));
        }
    }

    // Every preview asked for arrives, each its own file's.
    void arrive() {
        fakes.clock.advance(1);
        for (size_t i = 0; i < fakes.loader.requests.size(); ++i) {
            auto& r = fakes.loader.requests[i];
            if (!r.answered) {
                r.answered = true;
                r.completion(fakes.loader.cache.value(r.path));
            }
        }
        fakes.drain();
        QCoreApplication::processEvents();
    }

    // The photo's image and name are on screen. The caller returns when
    // QTest::currentTestFailed().
    void verifyShows(CullingWorkspaceView& view, const PhotoGroupPtr& photo) const {
        const auto& image = view.state().fullImage();
        QVERIFY(image.has_value());
        QCOMPARE(image->pixel(0, 0), colours.value(photo->id()).rgb());
        QCOMPARE(view.viewer()->findChild<QLabel*>()->text(), photo->displayName());
    }

    // The label key decides for the photo with the id.
    void verifyLabelKeyDecidesFor(CullingWorkspaceView& view, const QString& id) {
        QVERIFY(view.model().handleKey(Qt::Key_3, Qt::NoModifier, QStringLiteral("3")));
        QVERIFY(!fakes.labels.empty());
        QCOMPARE(fakes.labels.back().first, id);
    }
};

// The size a cover takes on a common laptop screen.
inline void showAtCoverSize(CullingWorkspaceView& view) {
    view.resize(1400, 860);
    view.show();
}

// Whether the viewer shows the position text.
inline bool positionShown(const WorkspaceViewer* viewer, const QString& position) {
    for (const QLabel* l : viewer->findChildren<QLabel*>())
        if (l->text() == position)
            return true;
    return false;
}

// With VELMORINE_SHOTS set to a folder, leaves a screenshot of the current
// case there, named after the prefix and the case.
inline void saveShot(QWidget& view, const QString& prefix) {
    const QString shots = qEnvironmentVariable("VELMORINE_SHOTS");
    if (shots.isEmpty())
        return;
    QTest::qWait(100);
    QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1String(", "), QLatin1String("-"));
    view.grab().save(shots + QLatin1Char('/') + prefix + tag.replace(QLatin1Char(' '), QLatin1Char('-')) + ".png");
}
