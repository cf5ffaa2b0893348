#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace game {

/// Reads a whole data file as JSON; throws std::runtime_error naming the file when it cannot be
/// read or is not valid JSON.
nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace game
