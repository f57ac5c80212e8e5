/*
 * Converts culling flags to text and back; fromRawValue compares against rawValue's own output, so
 * each spelling is kept in one place.
 */
#include "library/CullingFlag.h"

namespace CullingFlags {

QString rawValue(CullingFlag flag) {
    switch (flag) {
    case CullingFlag::none: return QStringLiteral("none");
    case CullingFlag::pick: return QStringLiteral("pick");
    case CullingFlag::reject: return QStringLiteral("reject");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("none");
}

std::optional<CullingFlag> fromRawValue(const QString& raw) {
    for (CullingFlag f : allCases) {
        if (rawValue(f) == raw)
            return f;
    }
    return std::nullopt;
}

} // namespace CullingFlags
