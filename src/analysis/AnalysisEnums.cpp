/*
 * Turns the analysis enumerations into raw strings, display texts and icon names, and raw strings
 * back into cases. Each table is indexed by the numeric value of a case, so its entries must stand
 * in the order in which the header declares the cases. A case that is added or moved needs the
 * same change in every table of its type. One helper reads a table and the other searches it; the
 * public functions only choose the table.
 */
#include "analysis/AnalysisEnums.h"

#include <array>
#include <utility>

namespace {

// The stated size rejects an extra entry at compile time, but a missing one compiles and leaves a
// null pointer at the end.
constexpr std::array<const char*, 3> kVerdictRaw{"blur", "review", "sharp"};
constexpr std::array<const char*, 4> kFocusKindRaw{"eyes", "face", "person", "multiRegion"};
constexpr std::array<const char*, 5> kEyeStateRaw{"open", "barelyOpen", "closed", "oneClosed", "unknown"};
constexpr std::array<const char*, 3> kExpressionRaw{"smiling", "neutral", "unknown"};

constexpr std::array<const char*, 3> kVerdictTitle{"Kemungkinan Blur", "Perlu Review", "Kemungkinan Tajam"};
constexpr std::array<const char*, 3> kVerdictIcon{"exclamationmark.triangle.fill", "questionmark.circle.fill",
                                                  "checkmark.circle.fill"};
constexpr std::array<const char*, 4> kKindBadge{"Mata", "Wajah", "Orang", "Beberapa area"};
constexpr std::array<const char*, 4> kKindIcon{"eye", "face.smiling", "person", "square.grid.3x3"};
constexpr std::array<const char*, 5> kEyeLabel{"Mata terbuka", "Mata sedikit terbuka", "Mata tertutup",
                                               "Satu mata tertutup", "Mata tidak terbaca"};
constexpr std::array<const char*, 3> kExpressionLabel{"Senyum", "Ekspresi netral", "Ekspresi tidak terbaca"};

// There is no range check, so the value must be a declared case: FaceEyeState::oneClosed is 3 and
// reads the fourth entry.
template <typename E, size_t N> QString pick(const std::array<const char*, N>& table, E v) {
    return QString::fromUtf8(table[static_cast<size_t>(v)]);
}

// The position of the match is the value of the case. The comparison is exact, so "closed" gives
// FaceEyeState::closed and "Closed" gives nothing.
template <typename E, size_t N> std::optional<E> parse(const std::array<const char*, N>& table, const QString& raw) {
    for (size_t i = 0; i < N; ++i)
        if (raw == QLatin1String(table[i]))
            return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

QString rawValue(BlurVerdict v) { return pick(kVerdictRaw, v); }
QString rawValue(BlurFocusKind v) { return pick(kFocusKindRaw, v); }
QString rawValue(FaceEyeState v) { return pick(kEyeStateRaw, v); }
QString rawValue(FaceExpression v) { return pick(kExpressionRaw, v); }

template <> std::optional<BlurVerdict> fromRawValue<BlurVerdict>(const QString& raw) {
    return parse<BlurVerdict>(kVerdictRaw, raw);
}
template <> std::optional<BlurFocusKind> fromRawValue<BlurFocusKind>(const QString& raw) {
    return parse<BlurFocusKind>(kFocusKindRaw, raw);
}
template <> std::optional<FaceEyeState> fromRawValue<FaceEyeState>(const QString& raw) {
    return parse<FaceEyeState>(kEyeStateRaw, raw);
}
// The type has to be named by the caller, since "unknown" is also a raw value of FaceEyeState,
// with another number.
template <> std::optional<FaceExpression> fromRawValue<FaceExpression>(const QString& raw) {
    return parse<FaceExpression>(kExpressionRaw, raw);
}

QString title(BlurVerdict v) { return pick(kVerdictTitle, v); }
QString icon(BlurVerdict v) { return pick(kVerdictIcon, v); }
QString badgeLabel(BlurFocusKind v) { return pick(kKindBadge, v); }
QString badgeIcon(BlurFocusKind v) { return pick(kKindIcon, v); }
QString label(FaceEyeState v) { return pick(kEyeLabel, v); }
QString label(FaceExpression v) { return pick(kExpressionLabel, v); }
