#pragma once
#include <QString>
#include <array>
#include <optional>

enum class CullingFlag { none, pick, reject };

namespace CullingFlags {
constexpr std::array<CullingFlag, 3> allCases = {CullingFlag::none, CullingFlag::pick, CullingFlag::reject};
QString rawValue(CullingFlag flag);
// Exact text only: "Pick" or "" give nothing.
std::optional<CullingFlag> fromRawValue(const QString& raw);
} // namespace CullingFlags
