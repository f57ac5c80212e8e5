// A decision moves on to the photo that followed the decided one, whether
// the decision keeps the photo on show or a filter takes it out of the list:
// the photo that slides into its place is the next one and is never passed
// by. At the end of the list the last photo left on show is the one shown.
// With VELMORINE_SHOTS set to a folder it leaves a screenshot of each case.
#include "workspace/WorkspaceWindowFixture.h"
#include "workspace/viewer/DecisionBarView.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// How the decided photo may leave the list on show.
enum class Filter {
    none,              // the workspace shows every photo
    picked,            // the workspace filter on picked photos
    rejected,          // the workspace filter on rejected photos
    unflaggedAtOnce,   // the browser window's list of unflagged photos, updated inside the decision
    unflaggedNextTurn, // the same list, updated at the next turn of the event loop, as the window does
};

enum class From { bar, key };

} // namespace

Q_DECLARE_METATYPE(Filter)
Q_DECLARE_METATYPE(From)
Q_DECLARE_METATYPE(CullingFlag)

class DecisionMovesOnQTest : public QObject {
    Q_OBJECT
    WorkspaceTestConfig config_;

private slots:
    void theNextPhotoIsTheOneThatFollowedTheDecidedOne_data() {
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<From>("from");
        QTest::addColumn<CullingFlag>("flag");
        QTest::addColumn<QString>("decided");
        QTest::addColumn<QString>("expected");

        struct Row {
            const char* name;
            Filter filter;
            From from;
            CullingFlag flag;
            const char* decided;
            const char* expected;
        };
        // Five photos a..e on show, c in the middle, e last.
        const Row rows[] = {
            {"no filter, Simpan, middle", Filter::none, From::bar, CullingFlag::pick, "c", "d"},
            {"no filter, P, middle", Filter::none, From::key, CullingFlag::pick, "c", "d"},
            {"no filter, Tolak, last", Filter::none, From::bar, CullingFlag::reject, "e", "e"},
            {"no filter, X, last", Filter::none, From::key, CullingFlag::reject, "e", "e"},
            {"picked, Simpan keeps it, middle", Filter::picked, From::bar, CullingFlag::pick, "c", "d"},
            {"picked, Tolak, middle", Filter::picked, From::bar, CullingFlag::reject, "c", "d"},
            {"picked, Pertimbangkan, middle", Filter::picked, From::bar, CullingFlag::none, "c", "d"},
            {"picked, X, middle", Filter::picked, From::key, CullingFlag::reject, "c", "d"},
            {"picked, U, middle", Filter::picked, From::key, CullingFlag::none, "c", "d"},
            {"picked, Tolak, last", Filter::picked, From::bar, CullingFlag::reject, "e", "d"},
            {"picked, U, last", Filter::picked, From::key, CullingFlag::none, "e", "d"},
            {"rejected, Simpan, middle", Filter::rejected, From::bar, CullingFlag::pick, "c", "d"},
            {"rejected, P, middle", Filter::rejected, From::key, CullingFlag::pick, "c", "d"},
            {"rejected, Pertimbangkan, last", Filter::rejected, From::bar, CullingFlag::none, "e", "d"},
            {"rejected, P, last", Filter::rejected, From::key, CullingFlag::pick, "e", "d"},
            {"unflagged at once, Simpan, middle", Filter::unflaggedAtOnce, From::bar, CullingFlag::pick, "c", "d"},
            {"unflagged at once, X, middle", Filter::unflaggedAtOnce, From::key, CullingFlag::reject, "c", "d"},
            {"unflagged at once, Tolak, last", Filter::unflaggedAtOnce, From::bar, CullingFlag::reject, "e", "d"},
            {"unflagged at once, P, last", Filter::unflaggedAtOnce, From::key, CullingFlag::pick, "e", "d"},
            {"unflagged next turn, Simpan, middle", Filter::unflaggedNextTurn, From::bar, CullingFlag::pick, "c", "d"},
            {"unflagged next turn, X, middle", Filter::unflaggedNextTurn, From::key, CullingFlag::reject, "c", "d"},
            {"unflagged next turn, Tolak, last", Filter::unflaggedNextTurn, From::bar, CullingFlag::reject, "e", "d"},
            {"unflagged next turn, P, last", Filter::unflaggedNextTurn, From::key, CullingFlag::pick, "e", "d"},
        };
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.filter << r.from << r.flag << QString::fromLatin1(r.decided)
                                  << QString::fromLatin1(r.expected);
    }

    void theNextPhotoIsTheOneThatFollowedTheDecidedOne() {
        QFETCH(Filter, filter);
        QFETCH(From, from);
        QFETCH(CullingFlag, flag);
        QFETCH(QString, decided);
        QFETCH(QString, expected);

        const CullingFlag start = filter == Filter::picked     ? CullingFlag::pick
                                  : filter == Filter::rejected ? CullingFlag::reject
                                                               : CullingFlag::none;
        PhotoGroupList items;
        for (const char* id : {"a", "b", "c", "d", "e"})
            items.push_back(testGroup(QString::fromLatin1(id), {}, 0, start));

        WorkspaceWindowFixture fixture;
        WorkspaceFakes& fakes = fixture.fakes;
        fixture.cachePreviews(items);

        CullingWorkspaceInputs inputs = fakes.inputs(items);
        CullingWorkspaceView* shown = nullptr;
        if (filter == Filter::unflaggedAtOnce || filter == Filter::unflaggedNextTurn) {
            // The browser window lists unflagged photos only: a flag takes
            // the photo out of the list it hands the workspace.
            const auto unflagged = [items] {
                PhotoGroupList out;
                for (const PhotoGroupPtr& g : items)
                    if (g->flag() == CullingFlag::none)
                        out.push_back(g);
                return out;
            };
            inputs.onSetFlag = [&fakes, &shown, unflagged, filter](const PhotoGroupPtr& g, CullingFlag f) {
                fakes.flags.push_back({g->id(), f});
                g->setFlag(f);
                const auto follow = [&shown, unflagged] { shown->model().setItems(unflagged()); };
                filter == Filter::unflaggedAtOnce ? follow() : fakes.mainPosts.push_back(follow);
            };
        }
        CullingWorkspaceView view(std::move(inputs), fakes.services(), nullptr);
        shown = &view;
        showAtCoverSize(view);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (filter == Filter::picked)
            view.state().setFilter(WorkspaceFilter::picked);
        if (filter == Filter::rejected)
            view.state().setFilter(WorkspaceFilter::rejected);
        const PhotoGroupList& list = view.model().displayItems();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->id() == decided)
                view.state().setCurrentIndex(int(i));
        fixture.arrive();
        QCOMPARE(view.model().currentGroup()->id(), decided);
        view.state().setDidChangePhoto(false);

        if (from == From::bar) {
            auto* bar = view.findChild<DecisionBarView*>();
            QVERIFY(bar);
            QPushButton* button = flag == CullingFlag::pick   ? bar->keepButton()
                                  : flag == CullingFlag::none ? bar->considerButton()
                                                              : bar->rejectButton();
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            const auto [key, text] = flag == CullingFlag::pick   ? std::pair{Qt::Key_P, "p"}
                                     : flag == CullingFlag::none ? std::pair{Qt::Key_U, "u"}
                                                                 : std::pair{Qt::Key_X, "x"};
            QVERIFY(view.model().handleKey(key, Qt::NoModifier, QString::fromLatin1(text)));
        }
        fixture.arrive();

        QVERIFY(!fakes.flags.empty());
        QCOMPARE(fakes.flags.back().first, decided);
        QCOMPARE(fakes.flags.back().second, flag);
        QVERIFY(view.state().didChangePhoto());
        const PhotoGroupPtr current = view.model().currentGroup();
        QVERIFY2(current, "a photo must stay on screen");
        QCOMPARE(current->id(), expected);
        fixture.verifyShows(view, current);
        if (QTest::currentTestFailed())
            return;
        saveShot(view, QStringLiteral("workspace-decided-"));

        // The next key decides for the photo shown.
        fixture.verifyLabelKeyDecidesFor(view, expected);
    }
};

QTEST_MAIN(DecisionMovesOnQTest)
#include "DecisionMovesOnQTest.moc"
