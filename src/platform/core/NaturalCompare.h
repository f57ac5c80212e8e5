#pragma once
// The one name order of the application (a file manager's order): letter
// case and character width are ignored, runs of digits compare by value
// (IMG_2 before IMG_10). It is locale-free, so it is the same on every
// machine, and total: names equal under those rules are ordered by a
// code-point comparison.
#include <QString>
#include <QStringView>

#include <optional>
#include <string>

// < 0, 0 or > 0. Zero only for identical texts.
int naturalCompare(QStringView a, QStringView b);
inline bool naturalLess(QStringView a, QStringView b) { return naturalCompare(a, b) < 0; }
// Equal under the rules (case, width and leading zeros ignored).
bool naturalEquivalent(QStringView a, QStringView b);

// For a text of ASCII characters only, a byte string whose plain order
// (std::string comparison) is the order above up to equivalence: two keys are
// equal exactly when the texts are equivalent. Sorting many names computes it
// once per name instead of walking both texts in every comparison. Nothing for
// other texts, which only naturalCompare orders.
std::optional<std::string> naturalSortKey(QStringView text);
