#include "library/GroupOrder.h"

#include "platform/NaturalCompare.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

namespace GroupOrder {
namespace {

// The text after the last dot of the last path component, empty without a dot.
QStringView extensionOf(const QString& nameOrPath) {
    for (qsizetype i = nameOrPath.size() - 1; i >= 0; --i) {
        const QChar c = nameOrPath.at(i);
        if (c == QLatin1Char('.'))
            return QStringView(nameOrPath).mid(i + 1);
        if (c == QLatin1Char('/'))
            break;
    }
    return QStringView();
}

bool extensionLess(const QString& a, const QString& b) { return naturalCompare(extensionOf(a), extensionOf(b)) < 0; }

} // namespace

std::vector<size_t> groupOrder(const QStringList& displayNames, const QStringList& keys) {
    const size_t n = size_t(displayNames.size());
    // Keys of plain names are computed once; the rest compare the long way.
    std::vector<std::optional<std::string>> sortKeys(n);
    for (size_t i = 0; i < n; ++i)
        sortKeys[i] = naturalSortKey(displayNames[qsizetype(i)]);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const QString& na = displayNames[qsizetype(a)];
        const QString& nb = displayNames[qsizetype(b)];
        int c;
        if (sortKeys[a] && sortKeys[b]) {
            c = sortKeys[a]->compare(*sortKeys[b]);
            if (c == 0)
                c = na.compare(nb, Qt::CaseSensitive);
        } else {
            c = naturalCompare(na, nb);
        }
        if (c != 0)
            return c < 0;
        return keys[qsizetype(a)] < keys[qsizetype(b)];
    });
    return order;
}

void sortByExtension(QStringList& files) {
    const qsizetype n = files.size();
    if (n < 2)
        return;
    if (n > 16) {
        std::stable_sort(files.begin(), files.end(), extensionLess);
        return;
    }
    // Twins and triplets: an insertion sort, stable and without a buffer.
    for (qsizetype i = 1; i < n; ++i) {
        qsizetype j = i;
        while (j > 0 && extensionLess(files.at(i), files.at(j - 1)))
            --j;
        if (j != i)
            files.move(i, j);
    }
}

} // namespace GroupOrder
