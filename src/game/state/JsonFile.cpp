#include "game/state/JsonFile.h"

#include <fstream>
#include <stdexcept>

namespace game {

nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    }
}

}  // namespace game
