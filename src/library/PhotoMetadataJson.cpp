/*
 * Writes culling records as one compact JSON object, straight into a byte array and in the order
 * the records are iterated. encode lays out the braces, commas and member names, while
 * appendString quotes and converts text to UTF-8 and appendNumber writes the integers.
 */
#include "library/PhotoMetadataJson.h"

#include <charconv>

namespace PhotoMetadataJson {

namespace {

// v must be below 16; appendEscape masks each digit with 0xf.
char hexDigit(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'a' + (v - 10)); }

void appendEscape(QByteArray& out, char16_t u) {
    const char text[6] = {'\\', 'u', hexDigit((u >> 12) & 0xf), hexDigit((u >> 8) & 0xf), hexDigit((u >> 4) & 0xf),
                          hexDigit(u & 0xf)};
    out.append(text, 6);
}

// As Qt's JSON writer escapes: quote, backslash and control characters; other
// text as UTF-8; a lone surrogate as \uXXXX.
void appendString(QByteArray& out, const QString& s) {
    out.append('"');
    const char16_t* p = reinterpret_cast<const char16_t*>(s.utf16());
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = p[i];
        // The branches follow the UTF-8 length: one byte below 0x80, two below 0x800, four for a
        // surrogate pair, three for the rest.
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                out.append(static_cast<char>(u));
                continue;
            }
            switch (u) {
            case u'"': out.append("\\\"", 2); break;
            case u'\\': out.append("\\\\", 2); break;
            case 0x8: out.append("\\b", 2); break;
            case 0xc: out.append("\\f", 2); break;
            case 0xa: out.append("\\n", 2); break;
            case 0xd: out.append("\\r", 2); break;
            case 0x9: out.append("\\t", 2); break;
            default: appendEscape(out, u); break;
            }
        } else if (u < 0x800) {
            // U+00E9 becomes the bytes c3 a9.
            const char text[2] = {static_cast<char>(0xc0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3f))};
            out.append(text, 2);
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // The pair d83d de00 is U+1F600 and becomes f0 9f 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, p[i + 1]);
            // Steps over the low half, which would otherwise be written again as a lone surrogate.
            ++i;
            const char text[4] = {static_cast<char>(0xf0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3f)),
                                  static_cast<char>(0x80 | ((c >> 6) & 0x3f)), static_cast<char>(0x80 | (c & 0x3f))};
            out.append(text, 4);
        } else if (QChar::isSurrogate(u)) {
            // UTF-8 has no form for half a pair, so it is escaped to keep the output valid.
            appendEscape(out, u);
        } else {
            const char text[3] = {static_cast<char>(0xe0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3f)),
                                  static_cast<char>(0x80 | (u & 0x3f))};
            out.append(text, 3);
        }
    }
    out.append('"');
}

void appendNumber(QByteArray& out, qint64 v) {
    // The longest qint64 takes 20 characters with its sign, so to_chars cannot run out of room and
    // its error code needs no check.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    out.append(text, end - text);
}

} // namespace

QByteArray encode(const SortedRecords& records) {
    QByteArray out;
    // About what a record of a camera file name takes; the rest grows as needed.
    out.reserve(static_cast<qsizetype>(records.size()) * 64 + 2);
    out.append('{');
    // Commas go before every record but the first, so no comma trails and empty records give {}.
    bool first = true;
    for (const auto& [key, record] : records) {
        if (!first)
            out.append(',');
        first = false;
        appendString(out, key);
        // The members in QJsonObject's order: flag, labelNumber, rating.
        out.append(":{\"flag\":");
        appendString(out, CullingFlags::rawValue(record.flag));
        out.append(",\"labelNumber\":");
        appendNumber(out, record.labelNumber);
        out.append(",\"rating\":");
        appendNumber(out, record.rating);
        out.append('}');
    }
    out.append('}');
    return out;
}

} // namespace PhotoMetadataJson
