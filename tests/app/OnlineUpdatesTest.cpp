/*
 * Checks the desktop update path from its build settings to a finished check: the feed address and
 * key, dotted versions, the transport's limits and the verdict on a signed feed. The end-to-end
 * tests run a small HTTP server in the test's own thread, so an answer arrives only while the
 * event loop turns. A test first publishes a feed and a signature as paths on that server, then
 * runs an updater with a loopback transport and a fresh key pair, and compares the one result it
 * reports. The feed is signed as raw bytes, so a feed and its signature have to be published
 * together.
 */
#include "platform/desktop/OnlineUpdates.h"
#include "support/TestSupport.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>
#include <map>
#include <sodium.h>

namespace {

// 32 bytes, Base64 (44 characters with one "=").
const QString kKey32 = QString::fromLatin1(QByteArray(32, '\x07').toBase64());

TEST(OnlineUpdatesTest, ValidatesTheBuildSettings) {
    struct Case {
        const char* label;
        QVariant feed;
        QVariant key;
        bool valid;
    } cases[] = {
        {"valid", QStringLiteral("https://updates.example.org/velmorine/feed.json"), kKey32, true},
        {"port and query", QStringLiteral("https://example.org:8443/feed?channel=stable"), kKey32, true},
        {"plain http", QStringLiteral("http://updates.example.org/feed.json"), kKey32, false},
        {"capital scheme", QStringLiteral("HTTPS://updates.example.org/feed.json"), kKey32, false},
        {"no scheme", QStringLiteral("updates.example.org/feed.json"), kKey32, false},
        {"no host", QStringLiteral("https:///feed.json"), kKey32, false},
        {"file scheme", QStringLiteral("file:///etc/passwd"), kKey32, false},
        {"not parsable", QStringLiteral("https://exa mple.org/feed"), kKey32, false},
        {"missing feed", QVariant(), kKey32, false},
        {"empty feed", QStringLiteral(""), kKey32, false},
        {"feed not a string", QVariant(42), kKey32, false},
        {"missing key", QStringLiteral("https://example.org/feed"), QVariant(), false},
        {"key not a string", QStringLiteral("https://example.org/feed"), QVariant(QByteArray(32, 'a')), false},
        {"31 bytes", QStringLiteral("https://example.org/feed"), QString::fromLatin1(QByteArray(31, 'k').toBase64()), false},
        {"33 bytes", QStringLiteral("https://example.org/feed"), QString::fromLatin1(QByteArray(33, 'k').toBase64()), false},
        {"trailing line break", QStringLiteral("https://example.org/feed"), kKey32 + QLatin1Char('\n'), false},
        {"inner space", QStringLiteral("https://example.org/feed"), kKey32.left(20) + QLatin1Char(' ') + kKey32.mid(20), false},
        {"no padding", QStringLiteral("https://example.org/feed"), kKey32.left(43), false},
        {"url-safe alphabet", QStringLiteral("https://example.org/feed"),
         QString::fromLatin1(QByteArray(32, '\xfb').toBase64(QByteArray::Base64UrlEncoding)), false},
    };
    for (const Case& c : cases) {
        const auto configuration = OnlineUpdates::validateConfiguration(c.feed, c.key);
        EXPECT_EQ(configuration.has_value(), c.valid) << c.label;
        // The second condition keeps a wrongly accepted case to one failure, with no size
        // complaint on top.
        if (configuration && c.valid) {
            EXPECT_EQ(configuration->publicKey.size(), 32) << c.label;
        }
    }
}

// Without a feed address no updater object exists at all, so callers have to handle a null
// pointer.
TEST(OnlineUpdatesTest, UnconfiguredBuildHasNoUpdater) {
    // The build here sets neither value.
    if (OnlineUpdates::builtInFeedUrl().isValid())
        GTEST_SKIP() << "built with an update feed";
    EXPECT_EQ(OnlineUpdates::makeUpdaterIfConfigured(), nullptr);
}

// Parts compare as numbers, not as text: "1.10" is above "1.9" because 10 > 9, and "2" is below
// "10". Missing parts count as zero, which makes "1.4" equal to "1.4.0".
TEST(OnlineUpdatesTest, ComparesDottedVersions) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"1.4.2", "1.4.1", 1}, {"1.10", "1.9", 1}, {"1.4", "1.4.0", 0}, {"0.1.0", "0.1.0", 0},
                 {"2", "10", -1},      {"1.4.2", "1.4.10", -1}};
    for (const Case& c : cases) {
        const auto a = OnlineUpdates::parseVersion(QString::fromLatin1(c.a));
        const auto b = OnlineUpdates::parseVersion(QString::fromLatin1(c.b));
        // Has to stop the test here, since the next step dereferences both optionals.
        ASSERT_TRUE(a && b) << c.a << " " << c.b;
        const int r = OnlineUpdates::compareVersions(*a, *b);
        // Reduces the result to -1, 0 or 1, so compareVersions may return a number of any size as
        // long as its sign is right.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    }
    // Parsing takes digits and single dots only, with no empty part, prefix, suffix or white
    // space, not even a final line break.
    for (const char* bad : {"", "1.", ".1", "1..2", "v1.2", "1.2-beta", " 1.2", "1.2\n"})
        EXPECT_FALSE(OnlineUpdates::parseVersion(QString::fromLatin1(bad))) << bad;
}

// A tiny HTTP server on 127.0.0.1 that answers fixed bodies by path.
class FeedServer : public QObject {
public:
    // Keys are the request path exactly as sent, such as "/feed.json"; an absent key is answered
    // with 404.
    std::map<QByteArray, QByteArray> bodies;
    std::map<QByteArray, int> failures; // path -> HTTP status to answer instead
    // Counts complete requests, including those answered with 404 or a status from failures.
    int requests = 0;

    FeedServer() {
        // Port 0 lets the system pick a free port, so parallel runs do not collide; url() reads
        // the chosen one back.
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces. They are gathered per socket until the blank
                    // line that ends the headers; before that nothing is counted or answered.
                    buffers[socket] += socket->readAll();
                    const QByteArray request = buffers[socket];
                    if (!request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // "GET /feed.json HTTP/1.1" split at spaces gives "/feed.json" at index 1;
                    // value() yields an empty path if there is no such part.
                    const QByteArray path = request.split(' ').value(1);
                    const auto it = bodies.find(path);
                    QByteArray response;
                    // A forced status is looked at before the bodies, so a path can be published
                    // and still fail.
                    if (failures.count(path))
                        response = "HTTP/1.1 " + QByteArray::number(failures[path]) +
                                   " Failed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    else if (it == bodies.end())
                        response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                    else
                        response = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(it->second.size()) +
                                   "\r\nConnection: close\r\n\r\n" + it->second;
                    // A later socket may reuse this address: forget its bytes.
                    buffers.erase(socket);
                    socket->write(response);
                    // Closes only after the pending response bytes are written; the disconnected
                    // signal then deletes the socket.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
    }

private:
    QTcpServer server;
    std::map<QTcpSocket*, QByteArray> buffers;
};

// The product transport with its https rule relaxed for loopback only.
class LoopbackTransport : public NetworkUpdateTransport {
protected:
    // Compares the host as text, so "localhost" would be refused; FeedServer::url() therefore
    // spells out 127.0.0.1.
    bool allows(const QUrl& url) const override {
        return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
    }
};

// An Ed25519 pair made anew for each object. The arrays get their full size first because
// libsodium writes into them without resizing.
struct KeyPair {
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, '\0');
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, '\0');
    KeyPair() {
        // sodium_init() returns 1 when the library was already set up, which happens from the
        // second pair on; only a negative value is a failure.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                            reinterpret_cast<unsigned char*>(secretKey.data()));
    }
    // Returns the detached signature as Base64 text with a final line break, the form served as
    // the .sig file. The updater has to accept that line break, unlike the one refused after a
    // public key.
    QByteArray sign(const QByteArray& message) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        return signature.toBase64() + "\n";
    }
};

class UpdaterTest : public ::testing::Test {
protected:
    FeedServer server;
    KeyPair trusted;

    // Replaces what the server offers. Without a signature the old entry is erased, so a loop over
    // several cases does not serve the signature of the case before, and the path answers 404.
    void publish(const QByteArray& feed, const std::optional<QByteArray>& signature) {
        server.bodies["/feed.json"] = feed;
        if (signature)
            server.bodies["/feed.json.sig"] = *signature;
        else
            server.bodies.erase("/feed.json.sig");
    }

    // Runs one whole check with a new updater and returns its result. It also holds the updater to
    // its contract: checking is blocked from the call until the result is in, and possible again
    // afterwards.
    UpdateCheckResult check(const QString& currentVersion = QStringLiteral("1.4.1")) {
        Updater updater({server.url(QStringLiteral("/feed.json")), trusted.publicKey},
                        std::make_unique<LoopbackTransport>(), currentVersion);
        std::vector<bool> canCheckStates;
        QObject::connect(&updater, &Updater::canCheckForUpdatesChanged,
                         [&](bool value) { canCheckStates.push_back(value); });
        std::optional<UpdateCheckResult> result;
        // Copies the result, as the reference is only good during the signal.
        QObject::connect(&updater, &Updater::checkFinished, [&](const UpdateCheckResult& r) { result = r; });
        EXPECT_TRUE(updater.canCheckForUpdates());
        updater.checkForUpdates();
        EXPECT_FALSE(updater.canCheckForUpdates());
        updater.checkForUpdates(); // ignored while running
        EXPECT_TRUE(TestSupport::waitUntil([&] { return result.has_value(); }, 10000));
        EXPECT_TRUE(updater.canCheckForUpdates());
        // Exactly one change to false and one back to true: the ignored second call must not add
        // another pair.
        EXPECT_EQ(canCheckStates, (std::vector<bool>{false, true}));
        // After a timeout the expectations above have already failed; a default result avoids
        // reading an empty optional.
        return result.value_or(UpdateCheckResult{});
    }
};

const QByteArray kNewerFeed =
    R"({"version": "1.4.2", "url": "https://example.org/velmorine/1.4.2", "notes": "Faster thumbnails"})";

// The good path: 1.4.2 is offered to the default current version 1.4.1, and link and notes come
// through unchanged.
TEST_F(UpdaterTest, SignedNewerVersionIsOffered) {
    publish(kNewerFeed, trusted.sign(kNewerFeed));
    const UpdateCheckResult result = check();
    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::available);
    EXPECT_EQ(result.version, QStringLiteral("1.4.2"));
    EXPECT_EQ(result.url, QUrl(QStringLiteral("https://example.org/velmorine/1.4.2")));
    EXPECT_EQ(result.notes, QStringLiteral("Faster thumbnails"));
    EXPECT_EQ(server.requests, 2); // the feed and its signature, one check only
}

// Covers an equal version and two newer installed ones: 1.5 is above 1.4.2 because 5 > 4 decides
// before the third part. The signed link is withheld when there is nothing to offer.
TEST_F(UpdaterTest, SameOrOlderVersionIsUpToDate) {
    publish(kNewerFeed, trusted.sign(kNewerFeed));
    for (const QString& current : {QStringLiteral("1.4.2"), QStringLiteral("1.5"), QStringLiteral("2.0.0")}) {
        const UpdateCheckResult result = check(current);
        EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::upToDate) << current.toStdString();
        EXPECT_TRUE(result.url.isEmpty());
    }
}

// Each case must fail with its own reason and without a link. The last three are signed with the
// right key, so a good signature alone is not enough: content and link are still checked.
TEST_F(UpdaterTest, UntrustedFeedsNeverClaimAnUpdate) {
    const KeyPair stranger;
    QByteArray tampered = kNewerFeed;
    // The closing quote matches twice, in the version and at the end of the link. The result is
    // still a well-formed feed, so only the signature can give it away.
    tampered.replace("1.4.2\"", "9.9.9\"");
    const QByteArray httpLink = R"({"version": "2.0", "url": "http://example.org/velmorine"})";
    const QByteArray notJson = "<html>captive portal</html>";
    const QByteArray noVersion = R"({"url": "https://example.org/v"})";
    struct Case {
        const char* label;
        QByteArray feed;
        std::optional<QByteArray> signature;
        UpdateCheckResult::Failure failure;
    } cases[] = {
        {"not signed", kNewerFeed, std::nullopt, UpdateCheckResult::Failure::signatureMissing},
        {"signature not base64", kNewerFeed, QByteArray("not a signature"), UpdateCheckResult::Failure::signatureMissing},
        {"another key", kNewerFeed, stranger.sign(kNewerFeed), UpdateCheckResult::Failure::signatureInvalid},
        {"feed changed after signing", tampered, trusted.sign(kNewerFeed), UpdateCheckResult::Failure::signatureInvalid},
        {"signed http link", httpLink, trusted.sign(httpLink), UpdateCheckResult::Failure::linkNotSecure},
        {"signed garbage", notJson, trusted.sign(notJson), UpdateCheckResult::Failure::feedInvalid},
        {"signed without version", noVersion, trusted.sign(noVersion), UpdateCheckResult::Failure::feedInvalid},
    };
    for (const Case& c : cases) {
        publish(c.feed, c.signature);
        const UpdateCheckResult result = check();
        EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::failed) << c.label;
        EXPECT_EQ(result.failure, c.failure) << c.label << " " << result.detail.toStdString();
        EXPECT_TRUE(result.url.isEmpty()) << c.label;
    }
}

// A 404 for the signature means the feed is unsigned, as the "not signed" case shows. A 503 says
// nothing about that, so it has to be reported as a download failure.
TEST_F(UpdaterTest, SignatureThatFailsToDownloadIsNotCalledUnsigned) {
    publish(kNewerFeed, trusted.sign(kNewerFeed));
    server.failures["/feed.json.sig"] = 503;
    const UpdateCheckResult result = check();
    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::failed);
    EXPECT_EQ(result.failure, UpdateCheckResult::Failure::download);
    EXPECT_FALSE(result.detail.isEmpty());
}

// For the feed itself a 404 is a download failure, not a missing signature.
TEST_F(UpdaterTest, MissingFeedIsADownloadFailure) {
    server.bodies.clear();
    const UpdateCheckResult result = check();
    EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::failed);
    EXPECT_EQ(result.failure, UpdateCheckResult::Failure::download);
    EXPECT_FALSE(result.detail.isEmpty());
}

TEST(OnlineUpdatesTest, ProductTransportFetchesHttpsOnly) {
    FeedServer server;
    server.bodies["/feed.json"] = kNewerFeed;
    NetworkUpdateTransport transport;
    std::optional<QString> error;
    // Starts as true so that only the callback can clear it.
    bool gotBody = true;
    transport.get(server.url(QStringLiteral("/feed.json")), 1024, [&](UpdateFetch fetch) {
        gotBody = fetch.body.has_value();
        error = fetch.error;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return error.has_value(); }));
    EXPECT_FALSE(gotBody);
    // The refusal comes before any request is sent, not after an answer is read.
    EXPECT_EQ(server.requests, 0) << "nothing is fetched over plain http";
}

// The body has 65536 bytes against a limit of 1024. The loopback transport is needed here, since
// the product one would refuse the http address before size matters.
TEST(OnlineUpdatesTest, OversizedResponseIsRefused) {
    FeedServer server;
    server.bodies["/feed.json"] = QByteArray(64 * 1024, 'x');
    LoopbackTransport transport;
    std::optional<QString> error;
    bool gotBody = true;
    transport.get(server.url(QStringLiteral("/feed.json")), 1024, [&](UpdateFetch fetch) {
        gotBody = fetch.body.has_value();
        error = fetch.error;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return error.has_value(); }));
    EXPECT_FALSE(gotBody);
}

} // namespace
