// The reveal request on a private message bus of its own: with a fake file
// manager on it, one ShowItems call carries every file; without one, the
// request reports that nobody answered, which is when the folder is opened.
#include "platform/desktop/RevealInFileManager.h"
#include "support/TestSupport.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The class info fixes the exported interface name; without it QtDBus would derive one from the
// class name and the call would find no match.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    // One element per call, so the tests can tell one call with three files from three calls with
    // one.
    std::vector<QStringList> requests;
    QString startupId;
public slots:
    void ShowItems(const QStringList& uris, const QString& startup) {
        requests.push_back(uris);
        startupId = startup;
    }
};

// A bus daemon that lives as long as the object.
class PrivateBus {
public:
    // Every early return leaves the address empty, which the tests take as a reason to skip. The
    // socket is created inside the temporary folder, so the user's own session bus is not
    // involved.
    PrivateBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !dir_.isValid())
            return;
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        TestSupport::writeFile(dir_.path(), QStringLiteral("bus.conf"),
                               QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                                              "Configuration 1.0//EN\" "
                                              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">"
                                              "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                              "<auth>EXTERNAL</auth><policy context=\"default\">"
                                              "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>")
                                   .arg(dir_.path())
                                   .toUtf8());
        // --nofork keeps the daemon as the direct child, so that killing the process ends the bus,
        // and the address is printed to standard output, where it is read below.
        process_.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (!process_.waitForStarted(5000))
            return;
        // The address is known only once the daemon has printed a full line; reading earlier could
        // give an empty string.
        TestSupport::waitUntil([&] { return process_.canReadLine(); }, 5000);
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Ends the daemon before the members are destroyed, so its folder is removed only after it has
    // gone.
    ~PrivateBus() {
        process_.kill();
        process_.waitForFinished(3000);
    }
    const QString& address() const { return address_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString address_;
};

// Turns the callback into a return value. No value means that no callback came within 15 seconds,
// which matches neither true nor false in the tests.
std::optional<bool> askAndWait(const QStringList& paths, const QString& address) {
    std::optional<bool> answered;
    FileManagerReveal::showItems(paths, [&](bool a) { answered = a; }, address);
    TestSupport::waitUntil([&] { return answered.has_value(); }, 15000);
    return answered;
}

} // namespace

TEST(RevealInFileManager, OneRequestCarriesEveryFileAsAFileURL) {
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection manager = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-file-manager"));
    ASSERT_TRUE(manager.isConnected());
    FakeFileManager fake;
    // The object is registered before the service name, so whoever sees the name on the bus also
    // finds the object that answers.
    ASSERT_TRUE(manager.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fake,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(manager.registerService(QStringLiteral("org.freedesktop.FileManager1")));

    // Two folders, a space, non-ASCII letters and a "#". Left unescaped, the "#" would start a URL
    // fragment and cut the last path short on the way back.
    const QStringList paths = {"/shoot/Day 1/IMG_0001.CR2", "/shoot/Day 1/IMG_0001.JPG", "/other/Ünïcode #1.jpg"};
    // The fake lives on this thread, so its slot runs while askAndWait() is waiting.
    EXPECT_EQ(askAndWait(paths, bus.address()), true);
    ASSERT_EQ(fake.requests.size(), 1u);
    QStringList back;
    for (const QString& uri : fake.requests[0])
        back << QUrl(uri).toLocalFile();
    EXPECT_EQ(back, paths);
    EXPECT_TRUE(fake.requests[0][0].startsWith("file:///shoot/Day%201/"));
    EXPECT_EQ(fake.startupId, QString());

    manager.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    // QtDBus keeps named connections for the whole process, so this one is dropped explicitly.
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
}

TEST(RevealInFileManager, NoFileManagerOnTheBusMeansNoAnswer) {
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no dbus-daemon";
    // A bus without a file manager, an empty list and an unreachable bus must each report false
    // rather than leave the caller waiting, since the fallback depends on that answer.
    EXPECT_EQ(askAndWait({"/shoot/a.jpg"}, bus.address()), false);
    EXPECT_EQ(askAndWait({}, bus.address()), false) << "an empty list asks nobody";
    EXPECT_EQ(askAndWait({"/shoot/a.jpg"}, "unix:path=/nonexistent/bus"), false);
    // The folder comes from the first path alone, even when later files lie elsewhere; an empty
    // list gives an empty string.
    EXPECT_EQ(FileManagerReveal::fallbackFolder({"/shoot/Day 1/a.jpg", "/x/b.jpg"}), QString("/shoot/Day 1"));
    EXPECT_EQ(FileManagerReveal::fallbackFolder({}), QString());
}

#include "RevealInFileManagerTest.moc"
