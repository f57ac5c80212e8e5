#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"

void installBulkFilenameSearchSheet(BrowserServices& services) { (void)services; }
