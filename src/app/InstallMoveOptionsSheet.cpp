#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"

void installMoveOptionsSheet(BrowserServices& services) { (void)services; }
