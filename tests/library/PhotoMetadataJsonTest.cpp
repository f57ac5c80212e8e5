/*
 * Encodes one set of records with PhotoMetadataJson and with Qt's own JSON writer, then compares
 * the bytes. Equality covers key order, escaping and number format together.
 */
#include "library/PhotoMetadataJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Builds the expected bytes. QJsonObject orders its members by key, so the order of insertion here
// does not matter.
QByteArray throughQt(const PhotoMetadataJson::SortedRecords& records) {
    QJsonObject root;
    for (const auto& [key, r] : records) {
        QJsonObject record;
        record.insert(QLatin1String("labelNumber"), r.labelNumber);
        record.insert(QLatin1String("rating"), r.rating);
        record.insert(QLatin1String("flag"), CullingFlags::rawValue(r.flag));
        root.insert(key, record);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

} // namespace

// Older versions wrote the file with QJsonDocument; the file stays the same
// bytes for the same records, whatever the keys hold.
TEST(PhotoMetadataJson, TheSameBytesAsQtsWriterForEveryKindOfKey) {
    // Control characters, quotes, unpaired surrogates, an empty key and names differing only in
    // case each test escaping or ordering.
    const QStringList keys = {
        "img_0001", "IMG_0001", "dsc 12", "a\"quote", "back\\slash", "tab\there", "line\nbreak",
        QString("nul") + QChar(0) + "x", QString("bell") + QChar(7), QString(QChar(0x1f)), "del\x7f",
        QString::fromUtf8("caf\xc3\xa9"), QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac"),
        QString::fromUtf8("emoji \xf0\x9f\x93\xb7"), QString(QChar(0xd800)) + "lone", QString("end") + QChar(0xdfff),
        QString(QChar(0xfeff)), "", "z", "Z", "clip.mov", QString::fromUtf8("\xef\xbf\xbf"),
    };
    PhotoMetadataJson::SortedRecords records;
    qint64 n = 0;
    // Labels run from -1 to 7 and flags repeat every three keys; the first record is label -1,
    // rating -5, no flag.
    for (const QString& key : keys) {
        const CullingFlag flag = n % 3 == 0 ? CullingFlag::none : n % 3 == 1 ? CullingFlag::pick : CullingFlag::reject;
        records.emplace(key, PhotoCullingMetadata{n % 9 - 1, n * 1000000007LL - 5, flag});
        ++n;
    }
    // These limits need all 64 bits, so a detour through double would change digits.
    records.emplace("big", PhotoCullingMetadata{std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                                                CullingFlag::pick});
    EXPECT_EQ(PhotoMetadataJson::encode(records), throughQt(records));
    EXPECT_EQ(PhotoMetadataJson::encode({}), throughQt({}));
}
