// The five sheets over the window, attached in order: the workspace, the
// drive import, smart culling, the copy/move options and the bulk search.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "ui/Sheet.h"

#include <QDialog>

void ContentView::wireSheets() {
    sheets_ = new SheetPresenter(this);
    auto factory = [this](BrowserServices::SheetFactory BrowserServices::*hook) {
        return [this, hook](QWidget* window) -> QDialog* {
            const auto& make = BrowserServices::shared().*hook;
            return make ? make(*this, window) : nullptr;
        };
    };
    sheets_->addSlot({QStringLiteral("cullingWorkspace"), [this] { return state_->showCullingWorkspace(); }, {},
                      factory(&BrowserServices::makeCullingWorkspace),
                      [this] { state_->setShowCullingWorkspace(false); }});
    sheets_->addSlot({QStringLiteral("driveImport"), [this] { return state_->detectedDrive().has_value(); },
                      [this] { return state_->detectedDrive() ? state_->detectedDrive()->id() : QString(); },
                      factory(&BrowserServices::makeDriveImportSheet),
                      [this] { state_->setDetectedDrive(std::nullopt); }});
    sheets_->addSlot({QStringLiteral("smartCulling"), [this] { return state_->showSmartCulling(); }, {},
                      factory(&BrowserServices::makeSmartCullingSheet),
                      [this] { state_->setShowSmartCulling(false); }});
    sheets_->addSlot({QStringLiteral("moveOptions"), [this] { return state_->showMoveOptions(); }, {},
                      factory(&BrowserServices::makeMoveOptionsSheet),
                      [this] { state_->setShowMoveOptions(false); }});
    sheets_->addSlot({QStringLiteral("bulkFilenameSearch"), [this] { return state_->showBulkFilenameSearch(); }, {},
                      factory(&BrowserServices::makeBulkFilenameSearchSheet),
                      [this] { state_->setShowBulkFilenameSearch(false); }});
}
