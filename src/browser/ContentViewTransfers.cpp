// Copy and move: the options sheet is asked for with the groups and the kind.
#include "browser/ContentView.h"

void ContentView::presentMoveOptions(const PhotoGroupList& groups, bool operationIsMove) {
    if (groups.empty()) {
        showInfoAlert(QStringLiteral("Belum ada pilihan"), QStringLiteral("Pilih foto terlebih dahulu."));
        return;
    }
    state_->setMoveOptionGroups(groups);
    state_->setTransferIsMove(operationIsMove);
    state_->setShowMoveOptions(true);
}
