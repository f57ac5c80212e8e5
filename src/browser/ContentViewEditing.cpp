// Hand-off of the selection to the files' default applications.
#include "browser/ContentView.h"

void ContentView::openInEditingApp(const PhotoGroupList& groups) {
    (void)groups;
}
