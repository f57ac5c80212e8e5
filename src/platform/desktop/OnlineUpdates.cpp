/*
 * Runs an update check as two fetches in a row, feed then signature, and judges the pair in
 * evaluate. Whichever step ends a current check hands one result to finish, which reopens the
 * updater and then emits it. The fetches complete later, so their callbacks carry a weak pointer
 * and a generation number to tell whether the check still matters. The feed is parsed as JSON
 * after its signature has verified against the configured key. Settings, version and signature
 * helpers keep no state of their own beyond function-local statics.
 */
#include "platform/desktop/OnlineUpdates.h"

#include "UpdateBuildSettings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>

#include <sodium.h>

namespace {

// Both limits are inclusive: a feed of exactly 262144 bytes is accepted and one more byte is
// refused.
constexpr qint64 kMaxFeedBytes = 256 * 1024;
// The Base64 of a 64-byte signature takes 88 characters, so this leaves ample room for surrounding
// whitespace.
constexpr qint64 kMaxSignatureBytes = 4 * 1024;

bool isHttpsWithHost(const QUrl& url) { return url.scheme() == QLatin1String("https") && !url.host().isEmpty(); }

// The suffix goes on the path, so a query stays behind it: feed.json?a=1 becomes
// feed.json.sig?a=1. The parameter is a copy, which leaves the caller's address unchanged.
QUrl signatureUrl(QUrl feed) {
    feed.setPath(feed.path() + QStringLiteral(".sig"));
    return feed;
}

} // namespace

// ---- transport

struct NetworkUpdateTransport::Private {
    QNetworkAccessManager manager;
};

NetworkUpdateTransport::NetworkUpdateTransport() : d(std::make_unique<Private>()) {}
NetworkUpdateTransport::~NetworkUpdateTransport() = default;

bool NetworkUpdateTransport::allows(const QUrl& url) const { return isHttpsWithHost(url); }

void NetworkUpdateTransport::get(const QUrl& url, qint64 maxBytes, Completion completion) {
    if (!allows(url)) {
        // Queued, so that a refusal also arrives after get has returned, and callers need not
        // handle a completion running inside their own call.
        QMetaObject::invokeMethod(
            qApp, [completion] { completion({std::nullopt, QStringLiteral("not an https address")}); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    // Never from https to plain http on a redirect.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // This limits the time without progress in milliseconds, not the whole transfer. When it
    // expires, the reply finishes with an error and takes the failure path below.
    request.setTransferTimeout(30000);
    QNetworkReply* reply = d->manager.get(request);
    // Stops an oversized download early. The abort makes the reply finish with an error, so the
    // completion is still called from the finished handler and not from here.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, maxBytes, completion] {
        // Deletion is deferred because the reply is still emitting this signal; doing it first
        // covers every return below.
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            // Without an HTTP response the attribute is empty and converts to 0, so a failed
            // connection does not count as not found.
            const bool notFound = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404;
            completion({std::nullopt, reply->errorString(), notFound});
            return;
        }
        // After redirects, url() holds the final address, which must pass the same test as the
        // requested one.
        if (!allows(reply->url())) {
            completion({std::nullopt, QStringLiteral("redirected to a non-https address")});
            return;
        }
        const QByteArray body = reply->readAll();
        // Measured again on the bytes received, so the limit does not depend on a progress signal
        // having come in time.
        if (body.size() > maxBytes) {
            completion({std::nullopt, QStringLiteral("response too large")});
            return;
        }
        completion({body, QString()});
    });
}

// ---- updater

Updater::Updater(UpdateConfiguration configuration, std::unique_ptr<UpdateTransport> transport, QString currentVersion)
    : m_configuration(std::move(configuration)), m_transport(std::move(transport)),
      m_currentVersion(currentVersion.isEmpty() ? OnlineUpdates::applicationVersion() : std::move(currentVersion)) {
    // Lets the result type travel through queued connections to checkFinished.
    qRegisterMetaType<UpdateCheckResult>();
}

Updater::~Updater() = default;

void Updater::setCanCheck(bool value) {
    if (m_canCheck == value)
        return;
    // Stored before the signal, so a slot that asks canCheckForUpdates sees the new value.
    m_canCheck = value;
    emit canCheckForUpdatesChanged(value);
}

void Updater::checkForUpdates() {
    if (!m_canCheck)
        return;
    setCanCheck(false);
    const quint64 generation = ++m_generation;
    // Becomes null if the updater is destroyed before a fetch completes. The callbacks must test
    // it before they read the generation through it.
    QPointer<Updater> self(this);
    m_transport->get(m_configuration.feedUrl, kMaxFeedBytes,
                     [self, generation](UpdateFetch feed) {
        if (!self || self->m_generation != generation)
            return;
        if (!feed.body) {
            UpdateCheckResult result;
            result.failure = UpdateCheckResult::Failure::download;
            result.detail = feed.error;
            self->finish(result);
            return;
        }
        // The feed's bytes travel in the closure unchanged, because the signature covers exactly
        // those bytes and not a re-serialized form.
        self->m_transport->get(signatureUrl(self->m_configuration.feedUrl), kMaxSignatureBytes,
                               [self, generation, body = *feed.body](UpdateFetch signature) {
            if (!self || self->m_generation != generation)
                return;
            if (!signature.body) {
                // No signature file means unsigned; any other failure is the network's.
                UpdateCheckResult result;
                result.failure = signature.notFound ? UpdateCheckResult::Failure::signatureMissing
                                                    : UpdateCheckResult::Failure::download;
                result.detail = signature.notFound ? QString() : signature.error;
                self->finish(result);
                return;
            }
            self->evaluate(body, *signature.body);
        });
    });
}

// The result starts out as failed, so the error branches set just the reason. Each branch must
// call finish once and return, or the updater would stay closed or report twice.
void Updater::evaluate(const QByteArray& feed, const QByteArray& signatureText) {
    UpdateCheckResult result;
    // Strict decoding rejects a line break, hence the trim for files that end in one. Text that
    // does not decode to 64 bytes is reported as a missing signature; signatureInvalid is kept for
    // one of the right size that fails to verify.
    const auto decoded =
        QByteArray::fromBase64Encoding(signatureText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_BYTES) {
        result.failure = UpdateCheckResult::Failure::signatureMissing;
        finish(result);
        return;
    }
    if (!OnlineUpdates::verifySignature(feed, decoded.decoded, m_configuration.publicKey)) {
        result.failure = UpdateCheckResult::Failure::signatureInvalid;
        finish(result);
        return;
    }
    // Only now is the feed trusted enough to be read.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(feed, &parseError);
    // A failed parse or a top-level array gives an empty object here, so the version lookup yields
    // no version and the test below catches it. An installed version that cannot be parsed ends
    // there too.
    const QJsonObject object = document.object();
    const auto version = OnlineUpdates::parseVersion(object.value(QLatin1String("version")).toString());
    const auto current = OnlineUpdates::parseVersion(m_currentVersion);
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !version || !current) {
        result.failure = UpdateCheckResult::Failure::feedInvalid;
        finish(result);
        return;
    }
    result.version = object.value(QLatin1String("version")).toString();
    result.notes = object.value(QLatin1String("notes")).toString();
    // Equal and older feeds both count as up to date: 1.4 against an installed 1.4.0 compares as
    // 0. The link is not examined in that case.
    if (OnlineUpdates::compareVersions(*version, *current) <= 0) {
        result.outcome = UpdateCheckResult::Outcome::upToDate;
        finish(result);
        return;
    }
    const QUrl link(object.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    if (!link.isValid() || !isHttpsWithHost(link)) {
        result.failure = UpdateCheckResult::Failure::linkNotSecure;
        // Cleared so that a refused link leaves no version or notes in a failed result.
        result.version.clear();
        result.notes.clear();
        finish(result);
        return;
    }
    result.outcome = UpdateCheckResult::Outcome::available;
    result.url = link;
    finish(result);
}

void Updater::finish(UpdateCheckResult result) {
    // Reopened before the result is emitted, so a slot on checkFinished can start the next check
    // at once instead of being ignored.
    setCanCheck(true);
    emit checkFinished(result);
}

// ---- configuration

namespace OnlineUpdates {

std::optional<UpdateConfiguration> validateConfiguration(const QVariant& feed, const QVariant& publicKey) {
    // The type is compared without conversion, so a number or a QUrl that could turn into a string
    // is refused.
    if (!feed.isValid() || feed.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString feedText = feed.toString();
    const QUrl url(feedText, QUrl::StrictMode);
    if (feedText.isEmpty() || !url.isValid())
        return std::nullopt;
    // Exactly "https", as written: QUrl folds the scheme to lower case.
    if (!feedText.startsWith(QLatin1String("https:")) || url.scheme() != QLatin1String("https"))
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    if (!publicKey.isValid() || publicKey.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString keyText = publicKey.toString();
    // Strict: the Base64 alphabet with its padding, nothing else, whole quads.
    static const QRegularExpression strict(QStringLiteral("\\A(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?\\z"));
    // A 32-byte key is 44 characters: ten groups of four give 30 bytes, then three characters and
    // "=" give the last two. Empty text matches as well and falls to the size test.
    if (!strict.match(keyText).hasMatch())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(keyText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return std::nullopt;
    return UpdateConfiguration{url, decoded.decoded};
}

QVariant builtInFeedUrl() {
    const QString text = QString::fromUtf8(VELMORINE_UPDATE_FEED_URL_TEXT);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant builtInPublicKey() {
    const QString text = QString::fromUtf8(VELMORINE_UPDATE_PUBLIC_KEY_TEXT);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString applicationVersion() { return QString::fromLatin1(VELMORINE_VERSION_TEXT); }

std::unique_ptr<Updater> makeUpdaterIfConfigured() {
    auto configuration = validateConfiguration(builtInFeedUrl(), builtInPublicKey());
    // Unset and malformed settings both end as a null pointer, which callers must expect.
    if (!configuration)
        return nullptr;
    return std::make_unique<Updater>(*configuration, std::make_unique<NetworkUpdateTransport>());
}

std::optional<std::vector<int>> parseVersion(const QString& text) {
    // Nine digits at most keep each part below 1000000000, so toInt cannot overflow. "1.4.2" gives
    // {1, 4, 2}, while "v1.4" and "1..2" give none.
    static const QRegularExpression dotted(QStringLiteral("\\A[0-9]{1,9}(?:\\.[0-9]{1,9})*\\z"));
    if (!dotted.match(text).hasMatch())
        return std::nullopt;
    std::vector<int> parts;
    for (const QString& part : text.split(QLatin1Char('.')))
        parts.push_back(part.toInt());
    return parts;
}

// Parts compare as numbers from the left: 1.10 is above 1.9 because 10 > 9.
int compareVersions(const std::vector<int>& a, const std::vector<int>& b) {
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool verifySignature(const QByteArray& message, const QByteArray& signature, const QByteArray& publicKey) {
    // Initialized once per process; sodium_init returns 1 when that was already done, so only a
    // negative value is a failure.
    static const bool ready = sodium_init() >= 0;
    // The sizes must be tested first: libsodium takes the signature and key as bare pointers and
    // reads 64 and 32 bytes from them.
    if (!ready || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

} // namespace OnlineUpdates
