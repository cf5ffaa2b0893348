/*
 * Loads JSON files, turning read and parse failures into errors that start with the file's path,
 * and narrows JSON numbers to float when they fit.
 */
#include "game/state/JsonFile.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace game {

nlohmann::json readJsonFile(const std::filesystem::path& file) {
    std::error_code ignored;
    // On Linux a directory can be opened as a stream and fail only when read, so it is ruled out
    // first to give a clear message.
    if (std::filesystem::is_directory(file, ignored)) {
        throw std::runtime_error(file.string() + ": cannot be read: it is a directory");
    }
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {
        // A parse error, or a number beyond every type (1e400), which the reader reports apart.
        throw std::runtime_error(file.string() + ": not valid JSON: " + error.what());
    }
}

std::optional<float> asFiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested as a double, before the cast, because converting a value outside float's
    // range is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

}  // namespace game
