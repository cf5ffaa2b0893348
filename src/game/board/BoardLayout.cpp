#include "game/board/BoardLayout.h"
#include "game/state/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/state/GameData.h"

namespace game {

namespace {

// The board is a few dozen units long; points much farther out break the camera's framing and
// the screen positions of what stands on them.
constexpr float kFarthestPoint = 1000.0f;
constexpr float kLargestNode = 100.0f;

// The coordinate `key` of `point`, or nothing when it is missing or off the board.
std::optional<float> boardCoordinate(const nlohmann::json& point, const char* key) {
    if (!point.is_object() || !point.contains(key)) {
        return std::nullopt;
    }
    const std::optional<float> value = asFiniteFloat(point[key]);
    if (!value || *value < -kFarthestPoint || *value > kFarthestPoint) {
        return std::nullopt;
    }
    return value;
}

engine::Vec3 readPoint(const nlohmann::json& point, const std::string& what) {
    const std::optional<float> x = boardCoordinate(point, "x");
    const std::optional<float> z = boardCoordinate(point, "z");
    if (!x || !z) {
        throw std::runtime_error(what + " needs numbers x and z from -1000 to 1000");
    }
    return {x.value(), 0.0f, z.value()};
}

// The camera looks down on the board: from just above the ground to straight down.
float readPitch(const nlohmann::json& camera, const char* key, float fallback) {
    if (!camera.contains(key)) {
        return fallback;
    }
    const std::optional<float> pitch = asFiniteFloat(camera[key]);
    if (!pitch || *pitch < 1.0f || *pitch > 90.0f) {
        throw std::runtime_error(std::string("camera.") + key +
                                 " must be a number of degrees from 1 to 90");
    }
    return *pitch;
}

}  // namespace

bool BoardLayout::isBright(size_t index) const {
    // Nodes come in rows of four across the board.
    const size_t row = index / 4;
    const size_t column = index % 4;
    return (row + column) % 2 == 0;
}

BoardLayout BoardLayout::load(const std::filesystem::path& file) {
    const std::string name = file.string();
    const nlohmann::json data = readJsonFile(file);
    BoardLayout layout;
    try {
        const std::optional<float> size =
            data.contains("nodeSize") ? asFiniteFloat(data.at("nodeSize")) : std::nullopt;
        if (!size || *size <= 0.0f || *size > kLargestNode) {
            throw std::runtime_error("nodeSize must be a number above 0, at most 100");
        }
        layout.nodeSize = *size;
        const auto& nodes = data.at("nodes");
        for (size_t i = 0; i < nodes.size(); ++i) {
            layout.nodes.push_back(readPoint(nodes[i], "node " + std::to_string(i)));
        }
        layout.spawn = readPoint(data.at("spawn"), "spawn");
        if (data.contains("camera")) {
            const auto& camera = data.at("camera");
            layout.cameraLowPitch = readPitch(camera, "zoomedInPitch", layout.cameraLowPitch);
            layout.cameraHighPitch = readPitch(camera, "fittedPitch", layout.cameraHighPitch);
            layout.cameraHighFieldOfView =
                readPitch(camera, "fittedFieldOfView", layout.cameraHighFieldOfView);
        }
        const auto& checkpoints = data.at("checkpoints");
        for (size_t i = 0; i < checkpoints.size(); ++i) {
            layout.checkpoints.push_back(
                readPoint(checkpoints[i], "checkpoint " + std::to_string(i)));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(name + ": " + error.what());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(name + ": " + error.what());
    }
    if (layout.nodes.size() < 16) {
        throw std::runtime_error(name + ": the board needs at least 16 nodes, it has " +
                                 std::to_string(layout.nodes.size()));
    }
    if (layout.checkpoints.empty()) {
        throw std::runtime_error(name + ": the path needs at least one checkpoint");
    }
    return layout;
}

const BoardLayout& BoardLayout::standard() {
    static const BoardLayout layout = load(dataPath("board.json"));
    return layout;
}

}  // namespace game
