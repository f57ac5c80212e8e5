#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"

void installDriveImportSheet(BrowserServices& services) { (void)services; }
