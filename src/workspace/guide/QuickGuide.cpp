/*
 * Holds the guide's five steps and works out from the workspace state which are done. Nothing is
 * counted or stored separately: each call reads the state's flags again, so the results cannot
 * disagree with it. Only the dismissal is written to the settings.
 */
#include "workspace/guide/QuickGuide.h"

#include "platform/core/Settings.h"
#include "workspace/model/CullingWorkspaceState.h"

namespace QuickGuide {

// Built on the first call and kept, so references to it stay valid. QuickGuideCard uses a row's
// position as the index of its labels.
const std::array<StepRow, 5>& steps() {
    // The editor step's caps name this desktop's Ctrl key, as the user guide does.
    static const std::array<StepRow, 5> rows = {{
        {Step::changePhoto, QStringLiteral("Ganti foto dengan"), {QStringLiteral("←"), QStringLiteral("→")}},
        {Step::changeScene, QStringLiteral("Ganti scene dengan"), {QStringLiteral("↑"), QStringLiteral("↓")}},
        {Step::rate, QStringLiteral("Label warna"), {QStringLiteral("1…7")}},
        {Step::zoom, QStringLiteral("Perbesar foto"), {QStringLiteral("Space")}},
        {Step::openShip, QStringLiteral("Buka di aplikasi edit"), {QStringLiteral("Ctrl"), QStringLiteral("E")}},
    }};
    return rows;
}

bool isDone(const CullingWorkspaceState& s, Step step) {
    switch (step) {
    case Step::changePhoto:
        return s.didChangePhoto();
    case Step::changeScene:
        return s.didChangeScene();
    case Step::rate:
        return s.didRate();
    case Step::zoom:
        return s.didZoom();
    case Step::openShip:
        return s.didOpenShip();
    }
    return false;
}

int completedCount(const CullingWorkspaceState& s) {
    int n = 0;
    for (const StepRow& row : steps())
        n += isDone(s, row.step) ? 1 : 0;
    return n;
}

// The total is written into the text, so it must change along with the number of steps.
QString progressText(int completed) { return QStringLiteral("%1 dari 5 langkah selesai").arg(completed); }

void dismiss(CullingWorkspaceState& s) {
    s.setShowOnboarding(false);
    Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), true);
}

} // namespace QuickGuide
