#pragma once
// The workspace's quick guide: five first moves, each ticked off as it is
// made, the count of moves done, and the dismissal that is stored for good.
#include <QString>
#include <QStringList>
#include <array>

class CullingWorkspaceState;

namespace QuickGuide {

enum class Step { changePhoto, changeScene, rate, zoom, openShip };

struct StepRow {
    Step step;
    QString text;
    QStringList keys;  // key caps, shown as they stand
};

// The five rows in display order.
const std::array<StepRow, 5>& steps();

bool isDone(const CullingWorkspaceState& state, Step step);
// 0 to 5.
int completedCount(const CullingWorkspaceState& state);
// "n dari 5 langkah selesai"
QString progressText(int completed);

// Hides the card and stores the dismissal, so the card never returns.
void dismiss(CullingWorkspaceState& state);

} // namespace QuickGuide
