/*
 * Sends the file manager one D-Bus call for all paths and reports through a completion whether it
 * was answered. The request's state lives in lambda captures and a reply watcher, so requests can
 * overlap. reveal adds the fallback by opening a folder when the answer is false.
 */
#include "platform/desktop/RevealInFileManager.h"

#include "platform/core/Dispatch.h"
#include "platform/core/TextUtils.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QUrl>
#include <QUuid>
#include <memory>

namespace {

constexpr const char* service = "org.freedesktop.FileManager1";
constexpr const char* objectPath = "/org/freedesktop/FileManager1";
constexpr const char* interfaceName = "org.freedesktop.FileManager1";
// A file manager that is not running yet is started by the bus; give it time.
constexpr int replyTimeoutMs = 10000;

} // namespace

namespace FileManagerReveal {

void showItems(const QStringList& paths, std::function<void(bool)> completion, const QString& busAddress) {
    // Accepts an empty completion and is copied into the later callbacks, which outlive this call.
    auto finish = [completion = std::move(completion)](bool answered) {
        if (completion)
            completion(answered);
    };
    if (paths.isEmpty()) {
        Dispatch::onMain([finish] { finish(false); });
        return;
    }
    QStringList uris;
    uris.reserve(paths.size());
    for (const QString& p : paths)
        uris << QUrl::fromLocalFile(p).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(service), QLatin1String(objectPath),
                                                       QLatin1String(interfaceName), QStringLiteral("ShowItems"));
    // ShowItems takes a second string, the startup id, which must be sent even when there is none.
    call << uris << QString();

    // A private bus gets a connection of its own, dropped with the reply.
    QString connectionName;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!busAddress.isEmpty()) {
        // Qt finds connections by name, so a fixed name would make overlapping requests share one,
        // and the first to finish would disconnect the other.
        connectionName = QStringLiteral("velmorine-reveal-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        bus = QDBusConnection::connectToBus(busAddress, connectionName);
    }
    // Does nothing for the session bus, which the whole process shares.
    auto release = [connectionName] {
        if (!connectionName.isEmpty())
            QDBusConnection::disconnectFromBus(connectionName);
    };
    if (!bus.isConnected()) {
        release();
        Dispatch::onMain([finish] { finish(false); });
        return;
    }
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, replyTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [watcher, finish, release](QDBusPendingCallWatcher*) {
                         // A time-out or a missing service also arrives as an error, so it counts
                         // as unanswered.
                         const bool answered = !watcher->isError();
                         watcher->deleteLater();
                         release();
                         finish(answered);
                     });
}

QString fallbackFolder(const QStringList& paths) { return paths.isEmpty() ? QString() : Text::folderOf(paths.first()); }

void reveal(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // Worked out now and captured by value, because the caller's list may be gone when the reply
    // comes.
    const QString folder = fallbackFolder(paths);
    showItems(paths, [folder](bool answered) {
        if (!answered)
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
}

} // namespace FileManagerReveal
