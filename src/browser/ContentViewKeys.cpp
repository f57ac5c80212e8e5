// The grid's key table. The selection and culling keys are added with the
// keyboard commands; until then no key is taken, so every key passes on.
#include "browser/ContentView.h"

#include <QKeyEvent>

bool ContentView::handleKeyDownEvent(const QKeyEvent&) { return false; }
