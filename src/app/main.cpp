/*
 * Sets up the application, its services and the main window, then runs the event loop until the
 * application quits.
 */
#include "app/AppStartup.h"
#include "app/VelmorineApp.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmorine"));
    QApplication::setApplicationName(QStringLiteral("Velmorine"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORINE_VERSION));

    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<FileLabelMirror>());
    // Decisions made in the last moments before quitting still reach the disk.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { PhotoMetadataStore::flushAll(3000); });
    // Declared before window and so destroyed after it, which keeps the updater pointer handed to
    // the window valid for the window's whole life.
    const AppSession session = startApplication(app);

    installBrowserServices();
    RootView window(session.updaterController.get());
    window.show();
    return app.exec();
}
