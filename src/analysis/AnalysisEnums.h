#pragma once
// The small enumerations of the analysis results, with their raw values
// (equal to the case names) and their display members.
#include <QString>
#include <optional>

enum class BlurVerdict { blur, review, sharp };
enum class BlurFocusKind { eyes, face, person, multiRegion };
enum class FaceEyeState { open, barelyOpen, closed, oneClosed, unknown };
enum class FaceExpression { smiling, neutral, unknown };

QString rawValue(BlurVerdict v);
QString rawValue(BlurFocusKind v);
QString rawValue(FaceEyeState v);
QString rawValue(FaceExpression v);

template <typename E> std::optional<E> fromRawValue(const QString& raw);
template <> std::optional<BlurVerdict> fromRawValue<BlurVerdict>(const QString& raw);
template <> std::optional<BlurFocusKind> fromRawValue<BlurFocusKind>(const QString& raw);
template <> std::optional<FaceEyeState> fromRawValue<FaceEyeState>(const QString& raw);
template <> std::optional<FaceExpression> fromRawValue<FaceExpression>(const QString& raw);

// Display members (Indonesian only).
QString title(BlurVerdict v);
QString icon(BlurVerdict v);
QString badgeLabel(BlurFocusKind v);
QString badgeIcon(BlurFocusKind v);
QString label(FaceEyeState v);
QString label(FaceExpression v);
