// The workspace's keys: decide and move on, label, step through photos and
// scenes, zoom, play, select all, close. With two or more photos selected the
// decision keys act on the selected photos on show and stay on the photo.
#include "workspace/model/CullingWorkspaceModel.h"

#include "library/VelmorineMedia.h"
#include "platform/core/VelmorineSpecialKey.h"
#include "platform/video/VideoPlayback.h"
#include "workspace/model/WorkspaceKeyCommands.h"

#include <QKeyEvent>

// Turns a key press into a workspace action and tells the caller whether the key was used.
// WorkspaceKeyCommands decides which command a key stands for, and handleKey() carries it out.
// Movement, zoom, playback and selection finish inside the switch, while pick, reject, undecided
// and label leave it for the shared code below, which acts on the selection or on the photo on
// screen.
bool CullingWorkspaceModel::handleKeyDown(const QKeyEvent& event) {
    return handleKey(event.key(), event.modifiers(), charactersIgnoringModifiers(event));
}

bool CullingWorkspaceModel::handleKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& characters) {
    using WorkspaceKeyCommands::Action;
    CullingWorkspaceState& s = *state_;
    // No key works while the batch analysis runs, Escape included.
    if (s.isAnalyzing())
        return false;
    const WorkspaceKeyCommands::Command command = WorkspaceKeyCommands::command(qtKey, modifiers, characters);
    const bool video = currentIsVideo();
    switch (command.action) {
    case Action::passThrough:
        return false;
    case Action::left:
        video ? seekCurrentVideo(-2) : movePrevious();
        return true;
    case Action::right:
        video ? seekCurrentVideo(2) : moveNext();
        return true;
    case Action::up:
        moveToPreviousScene();
        return true;
    case Action::down:
        moveToNextScene();
        return true;
    case Action::escape:
        // The first press only clears the selection; it takes another one to close the workspace.
        if (!s.selectedIDs().isEmpty()) {
            s.setSelectedIDs({});
            s.setSelectionAnchorID(std::nullopt);
        } else if (inputs_.dismiss) {
            inputs_.dismiss();
        }
        return true;
    case Action::space:
        // On a video without a player the key is still used up and does not zoom.
        if (video) {
            if (const auto player = s.videoPlayer())
                player->rate() > 0 ? player->pause() : player->play();
        } else {
            toggleZoom();
        }
        return true;
    case Action::selectAll:
        selectAll();
        return true;
    case Action::openShip:
        if (!presentShipPreEdit)
            return false;
        presentShipPreEdit(pickedOrAllItems());
        return true;
    case Action::pick:
    case Action::reject:
    case Action::undecided:
    case Action::label:
        break;
    }

    const CullingFlag flag = command.action == Action::pick     ? CullingFlag::pick
                             : command.action == Action::reject ? CullingFlag::reject
                                                                : CullingFlag::none;
    // A single selected photo does not count: the key then acts on the photo on screen, even if
    // another is selected.
    if (s.selectedIDs().size() >= 2) {
        // Collected before anything is changed, because each setter below invalidates the display
        // list and may drop photos from the filter.
        PhotoGroupList targets;
        for (const PhotoGroupPtr& g : displayItems())
            if (s.selectedIDs().contains(g->id()))
                targets.push_back(g);
        if (!targets.empty()) {
            // Unlike the single photo below, a label given twice to a selection stays set.
            for (const PhotoGroupPtr& g : targets)
                command.action == Action::label ? setViewLabel(g, command.labelNumber) : setViewFlag(g, flag);
            if (command.action == Action::label)
                s.setDidRate(true);
            return true;
        }
    }

    const PhotoGroupPtr group = currentGroup();
    if (!group)
        return false;
    if (command.action == Action::label) {
        // Label 3 on a photo already labelled 3 becomes 0, while 0 stays 0.
        int n = command.labelNumber;
        // The same label again clears it.
        if (n != 0 && group->labelNumber() == n)
            n = 0;
        setViewLabel(group, n);
        s.setDidRate(true);
        return true;
    }
    decideAndMoveOn(group, flag);
    return true;
}

void CullingWorkspaceModel::selectAll() {
    QSet<QString> ids;
    for (const PhotoGroupPtr& g : displayItems())
        ids.insert(g->id());
    // Replaces the old selection, so photos hidden by a filter drop out of it.
    state_->setSelectedIDs(std::move(ids));
    if (const PhotoGroupPtr g = currentGroup())
        state_->setSelectionAnchorID(g->id());
}

void CullingWorkspaceModel::toggleZoom() {
    // A zoom of 1.0 goes to 1.8 and back; 1.05 still counts as not zoomed.
    state_->setZoom(state_->zoom() > 1.1 ? 1.0 : 1.8);
    state_->setDidZoom(true);
}
