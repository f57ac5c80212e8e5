#include "library/GroupOrder.h"

#include "platform/core/NaturalCompare.h"

#include <algorithm>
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
    // Keys of plain names are computed once; their first 16 bytes, as two
    // numbers, decide most comparisons without touching the key itself. The
    // rest compare the long way.
    std::vector<std::optional<std::string>> sortKeys(n);
    struct Item {
        quint64 head[2];
        quint32 index;
        bool plain;
    };
    std::vector<Item> items(n);
    for (size_t i = 0; i < n; ++i) {
        sortKeys[i] = naturalSortKey(displayNames[qsizetype(i)]);
        Item& item = items[i];
        item.index = quint32(i);
        item.plain = sortKeys[i].has_value();
        item.head[0] = item.head[1] = 0;
        if (item.plain) {
            const std::string& key = *sortKeys[i];
            for (size_t k = 0; k < 16; ++k) {
                const quint64 byte = k < key.size() ? static_cast<unsigned char>(key[k]) : 0;
                item.head[k / 8] |= byte << (8 * (7 - k % 8));
            }
        }
    }
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        int c;
        if (a.plain && b.plain) {
            // Heads that differ order as the whole keys do (a key that ends
            // is padded with zero bytes, and a shorter key sorts first).
            if (a.head[0] != b.head[0])
                return a.head[0] < b.head[0];
            if (a.head[1] != b.head[1])
                return a.head[1] < b.head[1];
            c = sortKeys[a.index]->compare(*sortKeys[b.index]);
            if (c == 0)
                c = displayNames[a.index].compare(displayNames[b.index], Qt::CaseSensitive);
        } else {
            c = naturalCompare(displayNames[a.index], displayNames[b.index]);
        }
        if (c != 0)
            return c < 0;
        return keys[a.index] < keys[b.index];
    });
    std::vector<size_t> order;
    order.reserve(n);
    for (const Item& item : items)
        order.push_back(item.index);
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
