#include "app/AppStartup.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmorine"));
    QApplication::setApplicationName(QStringLiteral("Velmorine"));

    PhotoMetadataStore::setExternalLabelMirror(std::make_shared<FileLabelMirror>());
    // Decisions made in the last moments before quitting still reach the disk.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { PhotoMetadataStore::flushAll(3000); });
    const AppSession session = startApplication(app);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmorine"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
