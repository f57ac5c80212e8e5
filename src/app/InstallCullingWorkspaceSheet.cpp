#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"

void installCullingWorkspaceSheet(BrowserServices& services) { (void)services; }
