#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace game {

/// Reads a whole data file as JSON; throws std::runtime_error naming the file when it cannot be
/// read (missing, a directory) or is not valid JSON (also a number too large for any type).
nlohmann::json readJsonFile(const std::filesystem::path& file);

/// `value` as a 32-bit float when it is a JSON number that a float holds: finite and within
/// about ±3.4e38 (1e39 would turn into infinity). Nothing otherwise.
std::optional<float> asFiniteFloat(const nlohmann::json& value);

}  // namespace game
