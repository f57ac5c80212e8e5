/*
 * Runs a part's refresh callback in answer to model and state signals, either at once or through a
 * zero-delay timer.
 */
#include "workspace/window/ShownPhotosRefresh.h"

#include "workspace/model/CullingWorkspaceModel.h"

ShownPhotosRefresh::ShownPhotosRefresh(CullingWorkspaceModel& model, std::function<void()> refresh)
    : model_(model), refresh_(std::move(refresh)) {
    pending_.setSingleShot(true);
    // Starting a timer that is already waiting only restarts it, so three calls to soon() before
    // the event loop turns end in one timeout and one refresh.
    pending_.setInterval(0);
    connect(&pending_, &QTimer::timeout, this, [this] { refresh_(); });
    connect(&model_, &CullingWorkspaceModel::displayItemsChanged, this, [this] { pending_.start(); });
}

void ShownPhotosRefresh::follow(std::function<bool(Field)> follows, Pace pace) {
    connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this,
            [this, follows = std::move(follows), pace](Field f) {
                if (!follows(f))
                    return;
                if (pace == Pace::now)
                    now();
                else
                    soon();
            });
}

void ShownPhotosRefresh::now() { refresh_(); }

void ShownPhotosRefresh::soon() { pending_.start(); }
