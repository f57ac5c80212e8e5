#include "app/VelmorineApp.h"

#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>

namespace {

QString pick(const QString& english, const QString& indonesian) { return RootView::english() ? english : indonesian; }

} // namespace

void installBrowserServices() {
    // The library's services are the defaults; the loader and the run record join here as they land.
    (void)BrowserServices::shared();
}

RootView::RootView(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velmorine"));
    content_ = new ContentView(this);
    setCentralWidget(content_);
    rebuildMenus();
    connect(&Settings::instance(), &Settings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("Velmorine.AppLanguage"))
            rebuildMenus();
    });
}

bool RootView::english() {
    return Settings::stringValue(QStringLiteral("Velmorine.AppLanguage")) == QStringLiteral("en");
}

void RootView::rebuildMenus() {
    QMenuBar* bar = menuBar();
    bar->clear();
    QMenu* app = bar->addMenu(QStringLiteral("Velmorine"));
    app->addAction(pick(QStringLiteral("About Velmorine Corvane"), QStringLiteral("Tentang Velmorine Corvane")), this,
                   &RootView::showAbout);
    app->addSeparator();
    QAction* quit = app->addAction(pick(QStringLiteral("Quit Velmorine"), QStringLiteral("Keluar Velmorine")),
                                   qApp, &QApplication::quit);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void RootView::showAbout() {
    QMessageBox box(this);
    box.setWindowTitle(pick(QStringLiteral("About Velmorine Corvane"), QStringLiteral("Tentang Velmorine Corvane")));
    box.setText(QStringLiteral("Velmorine Corvane"));
    box.setInformativeText(QStringLiteral("Version ") + QApplication::applicationVersion());
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
