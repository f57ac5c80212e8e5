// A copy or move asked for by the workspace closes it, then opens the
// window's options 0.3 s later with the same groups.
#include "app/WorkspaceTransfer.h"
#include "browser/BrowserServices.h"
#include "browser/BrowserState.h"
#include "browser/ContentView.h"
#include "support/BrowserServicesGuard.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

TEST(WorkspaceTransferTest, ClosesTheWorkspaceThenOpensTheOptions) {
    const TestSupport::BrowserServicesGuard restoreServices;
    QStringList alerts;
    BrowserServices::shared().presentInfoAlert = [&](const QString& title, const QString&) { alerts << title; };
    {
        ContentView window;
        window.state().setShowCullingWorkspace(true);
        const PhotoGroupList groups = {makePhotoGroup("a", "a", {"/s/A.JPG"}, 0, 0, CullingFlag::none),
                                       makePhotoGroup("b", "b", {"/s/B.NEF"}, 2, 0, CullingFlag::pick)};
        QElapsedTimer clock;
        clock.start();
        WorkspaceTransfer::transfer(window, groups, true);
        EXPECT_FALSE(window.state().showCullingWorkspace());
        EXPECT_FALSE(window.state().showMoveOptions());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return window.state().showMoveOptions(); }, 2000));
        EXPECT_GE(clock.elapsed(), 290);
        EXPECT_EQ(window.state().moveOptionGroups(), groups);
        EXPECT_TRUE(window.state().transferIsMove());

        // Nothing chosen: the window's own notice, no sheet.
        window.state().setShowMoveOptions(false);
        WorkspaceTransfer::transfer(window, {}, false);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return !alerts.isEmpty(); }, 2000));
        EXPECT_EQ(alerts, QStringList({"Belum ada pilihan"}));
        EXPECT_FALSE(window.state().showMoveOptions());

        // The window gone before the delay: nothing runs. Asked with nothing
        // chosen, a run would raise the notice again.
        auto* doomed = new ContentView;
        WorkspaceTransfer::transfer(*doomed, {}, false);
        delete doomed;
        TestSupport::spin(400);
        EXPECT_EQ(alerts, QStringList({"Belum ada pilihan"}));
    }
}
