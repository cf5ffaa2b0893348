#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace game {

/// The battle board from data/board.json: where the nodes stand, where enemies appear, the
/// checkpoints of their path.
struct BoardLayout {
    float nodeSize = 1.6f;
    std::vector<engine::Vec3> nodes;  // board order
    engine::Vec3 spawn{0.0f};
    std::vector<engine::Vec3> checkpoints;  // the last one is the end of the path
    float cameraLowPitch = 68.0f;   // how the camera looks down in the zoomed-in view, in degrees
    float cameraHighPitch = 90.0f;  // and in the fitted view
    float cameraHighFieldOfView = 70.0f;  // the fitted view's vertical field of view, in degrees

    /// Bright or dark tile of node `index`, like a chessboard.
    bool isBright(size_t index) const;

    /// Reads the board; throws std::runtime_error naming the file and what is wrong.
    static BoardLayout load(const std::filesystem::path& file);
    /// The board of the game's data folder, read once.
    static const BoardLayout& standard();
};

}  // namespace game
