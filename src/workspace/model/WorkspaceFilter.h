#pragma once
// The workspace's two small filter enums. Raw values are the case names and
// are matched exactly (case-sensitive); the workspace keeps them only in its
// view state, never in stored text.
#include <QString>
#include <array>
#include <optional>

enum class WorkspaceFilter { all, review, focus, people, picked, rejected };

namespace WorkspaceFilters {
constexpr std::array<WorkspaceFilter, 6> allCases = {WorkspaceFilter::all,    WorkspaceFilter::review,
                                                     WorkspaceFilter::focus,  WorkspaceFilter::people,
                                                     WorkspaceFilter::picked, WorkspaceFilter::rejected};
QString rawValue(WorkspaceFilter filter);
inline QString id(WorkspaceFilter filter) { return rawValue(filter); }
std::optional<WorkspaceFilter> fromRawValue(const QString& raw);
// Shown in the top bar's filter menu; Indonesian only.
QString title(WorkspaceFilter filter);
// Symbol name for Symbols::pixmap.
QString icon(WorkspaceFilter filter);
} // namespace WorkspaceFilters

enum class FocusFilterMode { above, below, exact };

namespace FocusFilterModes {
constexpr std::array<FocusFilterMode, 3> allCases = {FocusFilterMode::above, FocusFilterMode::below,
                                                     FocusFilterMode::exact};
QString rawValue(FocusFilterMode mode);
inline QString id(FocusFilterMode mode) { return rawValue(mode); }
std::optional<FocusFilterMode> fromRawValue(const QString& raw);
QString title(FocusFilterMode mode);
// The sign the focus button shows after the score: "↑", "↓" or "=".
QString sign(FocusFilterMode mode);
// Whether a photo scored `score` passes for the chosen score `chosen`.
bool keeps(FocusFilterMode mode, int score, int chosen);
} // namespace FocusFilterModes
