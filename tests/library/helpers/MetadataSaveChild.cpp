// Changes decisions in a folder as fast as it can until it is killed; the
// parent test kills it at random moments and checks what is left on disk.
#include "library/PhotoMetadataStore.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    auto store = PhotoMetadataStore::forFolder(QString::fromLocal8Bit(argv[1]));
    int i = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (int k = 0; k < 50; ++k, ++i)
            store->setLabel(i % 8, QString("img_%1").arg(i % 500), {});
        store->flush(1000);
    });
    timer.start(0);
    return app.exec();
}
