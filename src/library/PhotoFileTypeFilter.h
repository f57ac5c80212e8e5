/*
 * Names the file-type choices and declares the functions that describe them and test paths against
 * them.
 */
#pragma once
#include <QString>
#include <array>
#include <optional>

enum class PhotoFileTypeFilter { all, jpeg, raw, video };

namespace PhotoFileTypeFilters {
// fromRawValue searches this array, so a new enumerator must be added here too, or its text is not
// recognised.
constexpr std::array<PhotoFileTypeFilter, 4> allCases = {PhotoFileTypeFilter::all, PhotoFileTypeFilter::jpeg,
                                                         PhotoFileTypeFilter::raw, PhotoFileTypeFilter::video};
QString rawValue(PhotoFileTypeFilter filter);
std::optional<PhotoFileTypeFilter> fromRawValue(const QString& raw);
QString title(PhotoFileTypeFilter filter);
QString systemImage(PhotoFileTypeFilter filter);
// The filter's rule on the file's lower-cased extension.
bool matches(PhotoFileTypeFilter filter, const QString& path);
} // namespace PhotoFileTypeFilters
