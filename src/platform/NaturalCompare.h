#pragma once
// The one name order of the application (a file manager's order): letter
// case and character width are ignored, runs of digits compare by value
// (IMG_2 before IMG_10). It is locale-free, so it is the same on every
// machine, and total: names equal under those rules are ordered by a
// code-point comparison.
#include <QString>
#include <QStringView>

// < 0, 0 or > 0. Zero only for identical texts.
int naturalCompare(QStringView a, QStringView b);
inline bool naturalLess(QStringView a, QStringView b) { return naturalCompare(a, b) < 0; }
// Equal under the rules (case, width and leading zeros ignored).
bool naturalEquivalent(QStringView a, QStringView b);
