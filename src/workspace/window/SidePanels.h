#pragma once
// The three side panels beside the photo (close-ups, details, crop) open one
// at a time: opening one closes the two others, closing one opens nothing.
struct SidePanels {
    bool closeUps = true;
    bool info = false;
    bool crop = false;

    enum class Panel { closeUps, info, crop };
    SidePanels toggled(Panel panel) const;
    bool operator==(const SidePanels&) const = default;
};

class CullingWorkspaceState;
// The rule on the workspace's three panel fields (close-ups, details, crop).
void toggleSidePanel(CullingWorkspaceState& state, SidePanels::Panel panel);
