/*
 * Reads a string of ASCII digits as an int and rejects signs, spaces and empty text.
 */
#include "platform/core/KeyDecoding.h"

namespace KeyDecoding {

std::optional<int> wholeNumber(const QString& text) {
    // Nine digits reach at most 999999999, which fits an int.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace KeyDecoding
