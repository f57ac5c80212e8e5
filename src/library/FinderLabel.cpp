#include "library/FinderLabel.h"

namespace FinderLabel {

const std::array<QString, 8>& names() {
    static const std::array<QString, 8> list = {
        QStringLiteral("Tanpa Label"), QStringLiteral("Merah"), QStringLiteral("Oranye"),
        QStringLiteral("Kuning"),      QStringLiteral("Hijau"), QStringLiteral("Biru"),
        QStringLiteral("Ungu"),        QStringLiteral("Abu-abu")};
    return list;
}

const std::array<QColor, 8>& colors() {
    // The desktop offers no list of file-label colours, so the standard named
    // colours stand in (light values).
    static const std::array<QColor, 8> list = {
        QColor(0, 0, 0, 0),       QColor(0xFF, 0x3B, 0x30), QColor(0xFF, 0x95, 0x00),
        QColor(0xFF, 0xCC, 0x00), QColor(0x34, 0xC7, 0x59), QColor(0x00, 0x7A, 0xFF),
        QColor(0xAF, 0x52, 0xDE), QColor(0x8E, 0x8E, 0x93)};
    return list;
}

int appNumber(int finderNumber) {
    for (int i = 0; i < 8; ++i) {
        if (finderNumbers[i] == finderNumber)
            return i;
    }
    return 0;
}

} // namespace FinderLabel
