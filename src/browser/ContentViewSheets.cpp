// The five sheets over the window, attached in order: the workspace, the
// drive import, smart culling, the copy/move options and the bulk search.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "ui/Sheet.h"

#include <QDialog>

// A slot carries a name, a test on the state, an optional key, a factory and a closure that resets
// the state the test reads. Setting that state is therefore how the rest of the window asks for a
// sheet.
void ContentView::wireSheets() {
    sheets_ = new SheetPresenter(this);
    // Takes a pointer to the member, not the hook itself, so the hook is looked up when a sheet is
    // made and may be set after this wiring. An unset hook yields no dialog.
    auto factory = [this](BrowserServices::SheetFactory BrowserServices::*hook) {
        return [this, hook](QWidget* window) -> QDialog* {
            const auto& make = BrowserServices::shared().*hook;
            return make ? make(*this, window) : nullptr;
        };
    };
    sheets_->addSlot({QStringLiteral("cullingWorkspace"), [this] { return state().showCullingWorkspace(); }, {},
                      factory(&BrowserServices::makeCullingWorkspace),
                      [this] { state().setShowCullingWorkspace(false); }});
    // Here the detected drive itself is the condition, and its id is the key. The key closure
    // tests for a drive again, as it must not read an empty optional; resetting means forgetting
    // the drive.
    sheets_->addSlot({QStringLiteral("driveImport"), [this] { return state().detectedDrive().has_value(); },
                      [this] { return state().detectedDrive() ? state().detectedDrive()->id() : QString(); },
                      factory(&BrowserServices::makeDriveImportSheet),
                      [this] { state().setDetectedDrive(std::nullopt); }});
    sheets_->addSlot({QStringLiteral("smartCulling"), [this] { return state().showSmartCulling(); }, {},
                      factory(&BrowserServices::makeSmartCullingSheet),
                      [this] { state().setShowSmartCulling(false); }});
    sheets_->addSlot({QStringLiteral("moveOptions"), [this] { return state().showMoveOptions(); }, {},
                      factory(&BrowserServices::makeMoveOptionsSheet),
                      [this] { state().setShowMoveOptions(false); }});
    sheets_->addSlot({QStringLiteral("bulkFilenameSearch"), [this] { return state().showBulkFilenameSearch(); }, {},
                      factory(&BrowserServices::makeBulkFilenameSearchSheet),
                      [this] { state().setShowBulkFilenameSearch(false); }});
}
