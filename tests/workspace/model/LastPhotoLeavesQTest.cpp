// Under the picked or rejected filter, a flag that takes the last photo on
// show out of the list, set where nothing moves on (the inspector's decision
// rows, the browser window), leaves the photo that is now last on screen:
// image, name, position, inspector and the next key. A list left empty shows
// no photo and a key decides for none. With VELMORINE_SHOTS set to a folder it
// leaves a screenshot of each case there.
#include "workspace/WorkspaceWindowFixture.h"
#include "workspace/panels/InspectorPanel.h"
#include "workspace/panels/InspectorRows.h"
#include "workspace/viewer/WorkspaceViewerGeometry.h"

#include <QLabel>
#include <QtTest>

namespace {

enum class From {
    inspector, // a decision row of the photo-details panel
    browser,   // the browser window sets the flag on its own group
};

CullingFlag flagOf(QChar c) {
    return c == QLatin1Char('p') ? CullingFlag::pick : c == QLatin1Char('x') ? CullingFlag::reject : CullingFlag::none;
}

// The decision row of the inspector with the flag's title.
QWidget* decisionRow(InspectorPanel* panel, CullingFlag flag) {
    for (const auto& row : InspectorRows::decisionRows())
        if (row.flag == flag)
            for (QLabel* l : panel->findChildren<QLabel*>())
                if (l->text() == row.title && l->parentWidget() != panel)
                    return l->parentWidget();
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(From)
Q_DECLARE_METATYPE(CullingFlag)
Q_DECLARE_METATYPE(WorkspaceFilter)

class LastPhotoLeavesQTest : public QObject {
    Q_OBJECT
    WorkspaceTestConfig config_;

private slots:
    void theLastPhotoLeftIsShown_data() {
        QTest::addColumn<WorkspaceFilter>("filter");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<From>("from");
        QTest::addColumn<CullingFlag>("flag");
        QTest::addColumn<QString>("expected");

        struct Row {
            const char* name;
            WorkspaceFilter filter;
            const char* flags; // of a..e: p picked, x rejected, n neither
            From from;
            CullingFlag flag;
            const char* expected; // empty: nothing left on show
        };
        // The last photo on show is e; it is the one decided.
        const Row rows[] = {
            {"picked, inspector Pertimbangkan", WorkspaceFilter::picked, "ppppp", From::inspector, CullingFlag::none, "d"},
            {"picked, inspector Tolak", WorkspaceFilter::picked, "ppppp", From::inspector, CullingFlag::reject, "d"},
            {"picked, a gap before the last", WorkspaceFilter::picked, "ppnxp", From::inspector, CullingFlag::none, "b"},
            {"rejected, inspector Simpan", WorkspaceFilter::rejected, "xxxxx", From::inspector, CullingFlag::pick, "d"},
            {"rejected, inspector Pertimbangkan", WorkspaceFilter::rejected, "xxxxx", From::inspector, CullingFlag::none, "d"},
            {"picked, the browser unpicks it", WorkspaceFilter::picked, "ppppp", From::browser, CullingFlag::none, "d"},
            {"rejected, the browser picks it", WorkspaceFilter::rejected, "xxxxx", From::browser, CullingFlag::pick, "d"},
            {"picked, the inspector empties the list", WorkspaceFilter::picked, "nnnnp", From::inspector, CullingFlag::none, ""},
            {"rejected, the browser empties the list", WorkspaceFilter::rejected, "nnnnx", From::browser, CullingFlag::none, ""},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.filter << QString::fromLatin1(r.flags) << r.from << r.flag
                                  << QString::fromLatin1(r.expected);
    }

    void theLastPhotoLeftIsShown() {
        QFETCH(WorkspaceFilter, filter);
        QFETCH(QString, flags);
        QFETCH(From, from);
        QFETCH(CullingFlag, flag);
        QFETCH(QString, expected);

        PhotoGroupList items;
        const QStringList names = {"a", "b", "c", "d", "e"};
        for (int i = 0; i < int(names.size()); ++i)
            items.push_back(testGroup(names[i], {}, 0, flagOf(flags[i])));

        WorkspaceWindowFixture fixture;
        WorkspaceFakes& fakes = fixture.fakes;
        fixture.cachePreviews(items);

        CullingWorkspaceView view(fakes.inputs(items), fakes.services(), nullptr);
        showAtCoverSize(view);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.state().setShowInfo(true);
        view.state().setFilter(filter);
        view.state().setCurrentIndex(int(view.model().displayItems().size()) - 1);
        fixture.arrive();
        QCOMPARE(view.model().currentGroup()->id(), QStringLiteral("e"));
        auto* inspector = view.findChild<InspectorPanel*>();
        QVERIFY(inspector);

        if (from == From::inspector) {
            QWidget* row = decisionRow(inspector, flag);
            QVERIFY(row);
            QTest::mouseClick(row, Qt::LeftButton);
            QVERIFY(!fakes.flags.empty());
            QCOMPARE(fakes.flags.back().first, QStringLiteral("e"));
            QCOMPARE(fakes.flags.back().second, flag);
        } else {
            items.back()->setFlag(flag);
        }
        fixture.arrive();

        const PhotoGroupPtr current = view.model().currentGroup();
        saveShot(view, QStringLiteral("workspace-last-left-"));
        view.state().setSelectedIDs({});
        view.model().handleKey(Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));

        if (expected.isEmpty()) {
            QVERIFY(view.model().displayItems().empty());
            QVERIFY(!current);
            QVERIFY(!view.state().fullImage().has_value());
            QVERIFY(inspector->showsEmptyState());
            QVERIFY(fakes.labels.empty());
            return;
        }
        QVERIFY2(current, "a photo must stay on screen while photos are left");
        QCOMPARE(current->id(), expected);
        QCOMPARE(view.state().currentIndex(), int(view.model().displayItems().size()) - 1);
        fixture.verifyShows(view, current);
        if (QTest::currentTestFailed())
            return;
        const int count = int(view.model().displayItems().size());
        QVERIFY(positionShown(view.viewer(), WorkspaceViewerGeometry::positionText(count - 1, count)));
        QVERIFY(view.state().exif().has_value());
        QVERIFY(!inspector->showsEmptyState());
        QVERIFY(inspector->shownTexts().contains(InspectorRows::positionText(count - 1, count)));
        QVERIFY(inspector->shownTexts().contains(current->displayName()));

        // The next key decides for the photo shown.
        QVERIFY(!fakes.labels.empty());
        QCOMPARE(fakes.labels.back().first, expected);
    }
};

QTEST_MAIN(LastPhotoLeavesQTest)
#include "LastPhotoLeavesQTest.moc"
