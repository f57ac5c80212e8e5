#pragma once
// Keeps a workspace part in step with the photos on show. The part's refresh
// runs when a state field it follows changes, and once on the next turn of the
// event loop after changes on the groups themselves: a flag or label can change
// what is shown, and many changes in a row (a key over a selection) make one
// pass.
#include "workspace/model/CullingWorkspaceState.h"

#include <QObject>
#include <QTimer>
#include <functional>

class CullingWorkspaceModel;

class ShownPhotosRefresh : public QObject {
public:
    using Field = CullingWorkspaceState::Field;
    enum class Pace { now, soon };

    ShownPhotosRefresh(CullingWorkspaceModel& model, std::function<void()> refresh);

    // Also refreshes, at the given pace, when a field for which follows holds changes.
    void follow(std::function<bool(Field)> follows, Pace pace = Pace::now);

    void now();
    // On the next turn of the event loop; the calls before it make one refresh.
    void soon();

private:
    CullingWorkspaceModel& model_;
    std::function<void()> refresh_;
    QTimer pending_;
};
