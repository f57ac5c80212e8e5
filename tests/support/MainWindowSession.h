#pragma once
// Qt tests that drive the real main window on a folder: the settings they
// share, the window shown and active, the folder opened and loaded, and the
// folder's metadata file read back. Header only: the support library itself
// does not link the app.
#include "app/VelmorineApp.h"
#include "browser/ContentView.h"
#include "browser/SidebarView.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Settings.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace TestSupport {

// Settings kept in config, the guide already seen, colour labels mirrored to
// the files' own tags.
inline void prepareMainWindowTests(const QTemporaryDir& config) {
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    Settings::setValue(RootView::guideSeenKey, true);
    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<FileLabelMirror>());
}

// Shows the window and waits until it is the active one.
inline bool showActive(RootView& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Opens folder from the sidebar and waits for its load to end.
inline bool openFolder(RootView& window, const QString& folder, int timeoutMs = 5000) {
    window.findChild<SidebarView*>()->onOpenFolder(folder);
    ContentView* view = window.contentView();
    return QTest::qWaitFor([view] { return !view->state().isLoading(); }, timeoutMs);
}

// The folder's metadata file as it stands on disk (flush pending saves first).
inline QJsonObject readMetadataFile(const QString& folder) {
    return QJsonDocument::fromJson(readFile(folder + "/" + PhotoMetadataStore::fileName)).object();
}

} // namespace TestSupport
