/*
 * Maps two small enums to their raw names, titles and symbols, and decides which focus scores a
 * mode lets through. The switches have no default branch, so a compiler that warns about unhandled
 * enumerators can point out a forgotten case; the return after each one serves values outside the
 * enumerators. The reverse lookups go through rawValue, so each name is written once. A new case
 * must also be added to the matching allCases array, or its name will not be found.
 */
#include "workspace/model/WorkspaceFilter.h"

namespace WorkspaceFilters {

QString rawValue(WorkspaceFilter filter) {
    switch (filter) {
    case WorkspaceFilter::all: return QStringLiteral("all");
    case WorkspaceFilter::review: return QStringLiteral("review");
    case WorkspaceFilter::focus: return QStringLiteral("focus");
    case WorkspaceFilter::people: return QStringLiteral("people");
    case WorkspaceFilter::picked: return QStringLiteral("picked");
    case WorkspaceFilter::rejected: return QStringLiteral("rejected");
    }
    return {};
}

// Tries the cases in allCases order and stops at the first match; the names are distinct, so that
// order does not affect the result. Unknown text gives none rather than a fallback filter, which
// leaves the choice of a default to the caller.
std::optional<WorkspaceFilter> fromRawValue(const QString& raw) {
    for (WorkspaceFilter f : allCases)
        if (rawValue(f) == raw)
            return f;
    return std::nullopt;
}

QString title(WorkspaceFilter filter) {
    switch (filter) {
    case WorkspaceFilter::all: return QStringLiteral("Semua File");
    case WorkspaceFilter::review: return QStringLiteral("Perlu Dilihat");
    case WorkspaceFilter::focus: return QStringLiteral("Fokus");
    case WorkspaceFilter::people: return QStringLiteral("Orang");
    case WorkspaceFilter::picked: return QStringLiteral("Disimpan");
    case WorkspaceFilter::rejected: return QStringLiteral("Ditolak");
    }
    return {};
}

QString icon(WorkspaceFilter filter) {
    switch (filter) {
    case WorkspaceFilter::all: return QStringLiteral("square.grid.2x2");
    case WorkspaceFilter::review: return QStringLiteral("questionmark.circle");
    case WorkspaceFilter::focus: return QStringLiteral("scope");
    case WorkspaceFilter::people: return QStringLiteral("person.2");
    case WorkspaceFilter::picked: return QStringLiteral("checkmark.circle.fill");
    case WorkspaceFilter::rejected: return QStringLiteral("xmark.circle.fill");
    }
    return {};
}

} // namespace WorkspaceFilters

namespace FocusFilterModes {

QString rawValue(FocusFilterMode mode) {
    switch (mode) {
    case FocusFilterMode::above: return QStringLiteral("above");
    case FocusFilterMode::below: return QStringLiteral("below");
    case FocusFilterMode::exact: return QStringLiteral("exact");
    }
    return {};
}

std::optional<FocusFilterMode> fromRawValue(const QString& raw) {
    for (FocusFilterMode m : allCases)
        if (rawValue(m) == raw)
            return m;
    return std::nullopt;
}

QString title(FocusFilterMode mode) {
    switch (mode) {
    case FocusFilterMode::above: return QStringLiteral("↑ Di atas");
    case FocusFilterMode::below: return QStringLiteral("↓ Di bawah");
    case FocusFilterMode::exact: return QStringLiteral("= Tepat");
    }
    return {};
}

QString sign(FocusFilterMode mode) {
    switch (mode) {
    case FocusFilterMode::above: return QStringLiteral("↑");
    case FocusFilterMode::below: return QStringLiteral("↓");
    case FocusFilterMode::exact: return QStringLiteral("=");
    }
    return {};
}

// Above and below are strict, so a score equal to the chosen one passes only in exact mode. With
// 70 chosen, 71 passes above, 69 passes below and 70 passes exact, so a given score passes just
// one of the three.
bool keeps(FocusFilterMode mode, int score, int chosen) {
    switch (mode) {
    case FocusFilterMode::above: return score > chosen;
    case FocusFilterMode::below: return score < chosen;
    case FocusFilterMode::exact: return score == chosen;
    }
    // Reached only by a value outside the three modes, which keeps nothing.
    return false;
}

} // namespace FocusFilterModes
