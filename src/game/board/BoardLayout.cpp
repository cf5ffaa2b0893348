#include "game/board/BoardLayout.h"
#include "game/state/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/state/GameData.h"

namespace game {

namespace {

engine::Vec3 readPoint(const nlohmann::json& point, const std::string& what) {
    if (!point.is_object() || !point.contains("x") || !point.contains("z") ||
        !point["x"].is_number() || !point["z"].is_number()) {
        throw std::runtime_error(what + " needs numbers x and z");
    }
    return {point["x"].get<float>(), 0.0f, point["z"].get<float>()};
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
        if (data.contains("nodeSize")) {
            layout.nodeSize = data.at("nodeSize").get<float>();
        }
        const auto& nodes = data.at("nodes");
        for (size_t i = 0; i < nodes.size(); ++i) {
            layout.nodes.push_back(readPoint(nodes[i], "node " + std::to_string(i)));
        }
        layout.spawn = readPoint(data.at("spawn"), "spawn");
        if (data.contains("camera")) {
            const auto& camera = data.at("camera");
            layout.cameraLowPitch = camera.value("zoomedInPitch", layout.cameraLowPitch);
            layout.cameraHighPitch = camera.value("fittedPitch", layout.cameraHighPitch);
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
