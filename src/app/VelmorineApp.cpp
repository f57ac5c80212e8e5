/*
 * Puts the browser's content in a main window, builds the menu bar and opens the guide,
 * diagnostics, settings and about dialogs from it. Menu texts are fixed when an action is made, so
 * a change of the language key discards the bar's contents and builds them again. The first show
 * event also leads to the start guide, unless the settings already record it as seen.
 */
#include "app/VelmorineApp.h"

#include "app/CheckForUpdatesView.h"
#include "app/CrashDiagnosticsView.h"
#include "app/LanguageSettingsView.h"
#include "app/SheetInstallers.h"
#include "app/UserGuideView.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "platform/core/AppLanguage.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

namespace {

QString pick(const QString& indonesian, const QString& english) { return AppLanguage::text(indonesian, english); }

} // namespace

void installBrowserServices() {
    // Every service of the window has the application's own implementation as
    // its default; creating the set here keeps that choice out of the first paint.
    BrowserServices& services = BrowserServices::shared();
    // The installers work on one shared set. main runs them before it builds RootView, so they
    // have finished when ContentView is constructed.
    installCullingWorkspaceSheet(services);
    installDriveImportSheet(services);
    installSmartCullingSheet(services);
    installMoveOptionsSheet(services);
    installBulkFilenameSearchSheet(services);
}

RootView::RootView(Updater* updater, QWidget* parent) : QMainWindow(parent), updater_(updater) {
    setWindowTitle(QStringLiteral("Velmorine"));
    content_ = new ContentView(this);
    setCentralWidget(content_);
    rebuildMenus();
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(AppLanguage::kKey))
            rebuildMenus();
    });
}

// clear removes the bar's actions but deletes no menus, which stay children of the bar; without
// the loop each change of language would leave four more behind. deleteLater keeps the child list
// unchanged during the loop and lets a menu whose own action set off the rebuild finish its
// handler first.
void RootView::rebuildMenus() {
    QMenuBar* bar = menuBar();
    bar->clear();
    for (QObject* child : bar->children()) {
        if (qobject_cast<QMenu*>(child))
            child->deleteLater();
    }

    QMenu* app = bar->addMenu(QStringLiteral("Velmorine"));
    app->addAction(pick(QStringLiteral("Tentang Velmorine Corvane"), QStringLiteral("About Velmorine Corvane")), this,
                   &RootView::showAbout);
    app->addAction(new CheckForUpdatesView(updater_, app));
    app->addSeparator();
    QAction* settings = app->addAction(pick(QStringLiteral("Pengaturan…"), QStringLiteral("Settings…")), this,
                                       [this] { showLanguageSettings(this); });
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    app->addSeparator();
    QAction* quit = app->addAction(pick(QStringLiteral("Keluar Velmorine"), QStringLiteral("Quit Velmorine")), qApp,
                                   &QApplication::quit);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* diagnostics = bar->addMenu(pick(QStringLiteral("Diagnostik"), QStringLiteral("Diagnostics")));
    QAction* crash = diagnostics->addAction(pick(QStringLiteral("Diagnostik Kerusakan"), QStringLiteral("Crash Diagnostics")),
                                            this, &RootView::showDiagnostics);
    // With Shift, as the capital D says; without it several Linux desktops
    // take the keys for "show desktop" and they never reach us.
    crash->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_D));

    // The bar is passed as parent because adding an existing menu does not transfer ownership; as
    // a child, the menu is also found by the clean-up above.
    bar->addMenu(makeLanguageMenu(bar));

    QMenu* help = bar->addMenu(pick(QStringLiteral("Bantuan"), QStringLiteral("Help")));
    help->addAction(pick(QStringLiteral("Panduan Velmorine…"), QStringLiteral("Velmorine Guide…")), this,
                    &RootView::showGuide);
}

// Show events come again whenever a hidden window reappears, so appeared_ limits the guide check
// to the first.
void RootView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!appeared_) {
        appeared_ = true;
        presentGuideOnceIfNeeded();
    }
}

void RootView::presentGuideOnceIfNeeded() {
    // A missing value counts as not seen.
    if (Settings::boolValue(QString::fromLatin1(guideSeenKey)).value_or(false))
        return;
    Settings::setValue(QString::fromLatin1(guideSeenKey), true);
    // This pointer turns null if the window is destroyed before the block runs.
    QPointer<RootView> self(this);
    Dispatch::onMain([self] {
        if (self)
            self->showGuide();
    });
}

void RootView::showDiagnostics() { showCrashDiagnostics(this); }

void RootView::showGuide() { showUserGuide(this); }

void RootView::showAbout() {
    QMessageBox box(this);
    box.setWindowTitle(pick(QStringLiteral("Tentang Velmorine Corvane"), QStringLiteral("About Velmorine Corvane")));
    box.setText(QStringLiteral("Velmorine Corvane"));
    // The version is the one main gives to setApplicationVersion.
    box.setInformativeText(pick(QStringLiteral("Versi "), QStringLiteral("Version ")) + QApplication::applicationVersion());
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
