#pragma once
// The text of a folder's decisions file, written straight from the records:
// compact JSON, members in key order, byte for byte what QJsonDocument makes
// of the same records, at a small part of its cost (a QJsonObject built key
// by key grows quadratically with a large folder).
#include "library/PhotoCullingMetadata.h"

#include <QByteArray>
#include <QString>
#include <map>

namespace PhotoMetadataJson {

using SortedRecords = std::map<QString, PhotoCullingMetadata>;

QByteArray encode(const SortedRecords& records);

} // namespace PhotoMetadataJson
