#pragma once
// Each installs one of the window's sheets into the browser's services: it
// builds the subsystem's panel from the window's state and wires the panel's
// callbacks to the window's operations.
struct BrowserServices;

void installCullingWorkspaceSheet(BrowserServices& services);
void installDriveImportSheet(BrowserServices& services);
void installSmartCullingSheet(BrowserServices& services);
void installMoveOptionsSheet(BrowserServices& services);
void installBulkFilenameSearchSheet(BrowserServices& services);
