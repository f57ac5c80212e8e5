#pragma once
// Online updates. Debian has no update framework for applications outside
// apt, so the updater is ours: two build-time settings (the feed address and
// the Ed25519 public key, CMake cache variables VELMORINE_UPDATE_FEED_URL and
// VELMORINE_UPDATE_PUBLIC_KEY) switch it on. It checks only when the user
// asks: it fetches the feed (a JSON object {"version", "url", "notes"}) and
// its detached signature (the feed's address with ".sig" appended; Base64 of
// the 64-byte signature of the feed's bytes) over HTTPS, verifies the
// signature with the key, and tells whether a newer version exists. Nothing
// is downloaded or run: the user is only shown where to get it.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

struct UpdateConfiguration {
    QUrl feedUrl;
    QByteArray publicKey; // 32 bytes
};

// What one fetch gave: the body, or an error (notFound for an HTTP 404).
struct UpdateFetch {
    std::optional<QByteArray> body;
    QString error;
    bool notFound = false;
};

// The fetcher behind the updater; the product's is HTTPS-only.
class UpdateTransport {
public:
    using Completion = std::function<void(UpdateFetch fetch)>;
    virtual ~UpdateTransport() = default;
    // Fetches url, at most maxBytes; completion runs once on the main thread.
    virtual void get(const QUrl& url, qint64 maxBytes, Completion completion) = 0;
};

class NetworkUpdateTransport : public UpdateTransport {
public:
    NetworkUpdateTransport();
    ~NetworkUpdateTransport() override;
    void get(const QUrl& url, qint64 maxBytes, Completion completion) override;

protected:
    // Addresses it may fetch from, redirects included: https with a host.
    virtual bool allows(const QUrl& url) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

struct UpdateCheckResult {
    enum class Outcome { available, upToDate, failed };
    enum class Failure { none, download, signatureMissing, signatureInvalid, feedInvalid, linkNotSecure };
    Outcome outcome = Outcome::failed;
    Failure failure = Failure::none;
    QString detail; // the transport's message for a failed download
    QString version;
    QUrl url;
    QString notes;
};

class Updater : public QObject {
    Q_OBJECT
public:
    Updater(UpdateConfiguration configuration, std::unique_ptr<UpdateTransport> transport,
            QString currentVersion = QString());
    ~Updater() override;

    const UpdateConfiguration& configuration() const { return m_configuration; }
    QString currentVersion() const { return m_currentVersion; }
    // False while a check runs.
    bool canCheckForUpdates() const { return m_canCheck; }
    // A user-initiated check; ignored while one runs.
    void checkForUpdates();

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const UpdateCheckResult& result);

private:
    void setCanCheck(bool value);
    void finish(UpdateCheckResult result);
    void evaluate(const QByteArray& feed, const QByteArray& signature);

    UpdateConfiguration m_configuration;
    std::unique_ptr<UpdateTransport> m_transport;
    QString m_currentVersion;
    bool m_canCheck = true;
    quint64 m_generation = 0;
};

namespace OnlineUpdates {

// The validity tests of the two values, in order: the feed is a string, a
// URL, with the scheme exactly "https" and a host; the key is a string of
// strict Base64 giving exactly 32 bytes.
std::optional<UpdateConfiguration> validateConfiguration(const QVariant& feed, const QVariant& publicKey);
// The values compiled into this build (invalid QVariants when left empty).
QVariant builtInFeedUrl();
QVariant builtInPublicKey();
QString applicationVersion();

// The updater of this build, or none when updates are not configured.
std::unique_ptr<Updater> makeUpdaterIfConfigured();

// Dotted numbers ("1.4.2"); none for any other text.
std::optional<std::vector<int>> parseVersion(const QString& text);
// <0, 0, >0; missing parts count as 0.
int compareVersions(const std::vector<int>& a, const std::vector<int>& b);
bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey);

} // namespace OnlineUpdates

Q_DECLARE_METATYPE(UpdateCheckResult)
