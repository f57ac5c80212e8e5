#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"

void installSmartCullingSheet(BrowserServices& services) { (void)services; }
