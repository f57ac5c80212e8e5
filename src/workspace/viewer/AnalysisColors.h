#pragma once
// The badge colour of a focus score: the platform's standard colours at
// their dark values, as the workspace is always dark (verdict colours are
// focusBoxColor's).
#include <QColor>

// 9 and 10 green, 7 and 8 yellow, 5 and 6 orange, any other value red
QColor focusScoreColor(int score);
