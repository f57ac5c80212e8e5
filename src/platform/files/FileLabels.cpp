/*
 * Keeps a file's colour label as one entry in a comma-separated extended attribute. Reading and
 * writing both fetch the raw value through readTags, which tells a missing attribute from a
 * failure, and cut it up with splitTags. Writing then rebuilds the list without its colours,
 * appends the new one and skips the system call when the stored bytes would stay the same.
 */
#include "platform/files/FileLabels.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <cerrno>
#include <sys/xattr.h>

namespace FileLabels {
namespace {

constexpr const char* kAttribute = "user.xdg.tags";
// The index is the label number, so the order must not change; slot 0 keeps the numbers unshifted.
constexpr std::array<const char*, 8> kTags = {"", "Gray", "Green", "Purple", "Blue", "Yellow", "Red", "Orange"};

enum class ReadResult { ok, absent, failed };

ReadResult readTags(const QByteArray& file, QByteArray& out) {
    // Tags are short: one call reads them whole, or finds none; the size is
    // asked for only when they do not fit.
    char small[256];
    const ssize_t first = getxattr(file.constData(), kAttribute, small, sizeof small);
    if (first >= 0) {
        out = QByteArray(small, qsizetype(first));
        return ReadResult::ok;
    }
    if (errno != ERANGE)
        return errno == ENODATA ? ReadResult::absent : ReadResult::failed;
    // The value can grow between the size query and the read, which gives ERANGE again; after
    // three such rounds the read counts as failed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = getxattr(file.constData(), kAttribute, nullptr, 0);
        if (size < 0)
            return errno == ENODATA ? ReadResult::absent : ReadResult::failed;
        out.resize(size);
        const ssize_t got = getxattr(file.constData(), kAttribute, out.data(), out.size());
        if (got >= 0) {
            out.resize(got);
            return ReadResult::ok;
        }
        if (errno != ERANGE)
            return errno == ENODATA ? ReadResult::absent : ReadResult::failed;
    }
    return ReadResult::failed;
}

QStringList splitTags(const QByteArray& raw) {
    QByteArray bytes = raw;
    while (bytes.endsWith('\0'))
        bytes.chop(1);
    // Splitting an empty string would give one empty tag instead of none.
    if (bytes.isEmpty())
        return {};
    return QString::fromUtf8(bytes).split(QLatin1Char(','));
}

} // namespace

QString tagName(int finderNumber) {
    if (finderNumber < 1 || finderNumber > 7)
        return QString();
    return QString::fromLatin1(kTags[finderNumber]);
}

int numberForTag(const QString& tag) {
    const QString t = tag.trimmed();
    for (int i = 1; i < 8; ++i) {
        // Case matters: " Red " gives 6, but "red" gives 0 and so counts as an ordinary tag.
        if (t == QLatin1String(kTags[i]))
            return i;
    }
    return 0;
}

std::optional<int> read(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    QByteArray raw;
    switch (readTags(file, raw)) {
    case ReadResult::failed: return std::nullopt;
    case ReadResult::absent: return 0;
    case ReadResult::ok: break;
    }
    // The first colour wins: "work,Green,Red" gives 2.
    for (const QString& tag : splitTags(raw)) {
        if (const int n = numberForTag(tag))
            return n;
    }
    return 0;
}

bool write(const QString& path, int finderNumber) {
    const QByteArray file = QFile::encodeName(path);
    QByteArray raw;
    const ReadResult r = readTags(file, raw);
    // Without knowing the other tags, writing would wipe them out.
    if (r == ReadResult::failed)
        return false;
    QStringList kept;
    for (const QString& tag : splitTags(raw)) {
        // Tags are kept untrimmed: "work,Red, trip" with number 4 becomes "work, trip,Blue".
        if (!tag.trimmed().isEmpty() && numberForTag(tag) == 0)
            kept.append(tag);
    }
    const QString colour = tagName(finderNumber);
    if (!colour.isEmpty())
        kept.append(colour);
    if (kept.isEmpty()) {
        if (r == ReadResult::absent)
            return true;
        // ENODATA means the attribute vanished since it was read, which is the result wanted.
        return removexattr(file.constData(), kAttribute) == 0 || errno == ENODATA;
    }
    const QByteArray value = kept.join(QLatin1Char(',')).toUtf8();
    if (r == ReadResult::ok && value == raw)
        return true;
    return setxattr(file.constData(), kAttribute, value.constData(), value.size(), 0) == 0;
}

} // namespace FileLabels
