#pragma once
// The verdict colours of the workspace: blur red, review orange, sharp green,
// the desktop's standard colours in their dark values (the workspace is
// always dark). Shared by the filmstrip's dots, the subject boxes, the face
// markers and the close-up cards.
#include "analysis/AnalysisEnums.h"

#include <QColor>

QColor focusBoxColor(BlurVerdict verdict);
