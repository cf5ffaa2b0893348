/*
 * Turns the board's JSON description into a BoardLayout and tells bright tiles from dark ones.
 * load() reads the tile size and nodes first, then the spawn, the optional camera block and the
 * checkpoints. A DataPlace goes along with each read, so that an error can name the file and the
 * member at fault. standard() loads the game's own board on its first call and hands out that same
 * object afterwards.
 */
#include "game/board/BoardLayout.h"
#include "game/state/DataFields.h"
#include "game/state/JsonFile.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/state/GameData.h"

namespace game {

namespace {

// The board is a few dozen units long; points much farther out break the camera's framing and
// the screen positions of what stands on them.
constexpr float kFarthestPoint = 1000.0f;
constexpr float kLargestNode = 100.0f;

// Points lie on the ground: x and z are read, each from -1000 to 1000, and y is set to 0.
engine::Vec3 readPoint(const nlohmann::json& point, const DataPlace& place) {
    const NumberRange onTheBoard = NumberRange::from(-kFarthestPoint, kFarthestPoint);
    const float x = readNumber(point, "x", place, onTheBoard);
    const float z = readNumber(point, "z", place, onTheBoard);
    return {x, 0.0f, z};
}

// The camera looks down on the board: from just above the ground to straight down.
float readPitch(const nlohmann::json& camera, const char* key, const DataPlace& place,
                float fallback) {
    // The caller passes the field's current value as the fallback, so a missing key keeps the
    // default from the struct.
    if (!camera.contains(key)) {
        return fallback;
    }
    return readNumber(camera, key, place, NumberRange::from(1, 90).of("degrees"));
}

}  // namespace

bool BoardLayout::isBright(size_t index) const {
    // Nodes come in rows of four across the board.
    const size_t row = index / 4;
    // Index 5 is row 1, column 1: the sum 2 is even, so the tile is bright. Index 4 is row 1,
    // column 0: the sum 1 makes it dark.
    const size_t column = index % 4;
    return (row + column) % 2 == 0;
}

BoardLayout BoardLayout::load(const std::filesystem::path& file) {
    const nlohmann::json data = readJsonFile(file);
    const DataPlace top(file);
    BoardLayout layout;
    layout.nodeSize = readNumber(data, "nodeSize", top, NumberRange::above(0, kLargestNode));
    const nlohmann::json& nodes =
        readList(data, "nodes", top, "at least 16 points with x and z, one per tile", 16);
    // The order in the file becomes the node index, which isBright() turns into row and column.
    for (size_t i = 0; i < nodes.size(); ++i) {
        layout.nodes.push_back(readPoint(nodes[i], top.labelled("node " + std::to_string(i))));
    }
    layout.spawn = readPoint(requireMember(data, "spawn", top), top.member("spawn"));
    if (data.contains("camera")) {
        const nlohmann::json& camera =
            readObject(data, "camera", top, "an object of pitches and fields of view");
        const DataPlace place = top.member("camera");
        layout.cameraLowPitch = readPitch(camera, "zoomedInPitch", place, layout.cameraLowPitch);
        layout.cameraHighPitch = readPitch(camera, "fittedPitch", place, layout.cameraHighPitch);
        // The field of view goes through readPitch too, so it is held to the same 1 to 90 degrees.
        layout.cameraHighFieldOfView =
            readPitch(camera, "fittedFieldOfView", place, layout.cameraHighFieldOfView);
    }
    const nlohmann::json& checkpoints =
        readList(data, "checkpoints", top, "at least one point with x and z", 1);
    for (size_t i = 0; i < checkpoints.size(); ++i) {
        layout.checkpoints.push_back(
            readPoint(checkpoints[i], top.labelled("checkpoint " + std::to_string(i))));
    }
    return layout;
}

const BoardLayout& BoardLayout::standard() {
    // If load() throws, the static stays uninitialised and the next call reads the file again.
    static const BoardLayout layout = load(dataPath("board.json"));
    return layout;
}

}  // namespace game
