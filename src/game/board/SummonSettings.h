#pragma once

#include <filesystem>

#include "engine/render/Color.h"
#include "game/board/SummonDraw.h"

namespace game {

/// The summoning tuning from data/summon.json: the tier shares used in play and the tint of the
/// selected board node.
struct SummonSettings {
    TierShares shares;
    engine::Color touchColor;

    /// Reads the file; throws std::runtime_error naming the file and what is wrong.
    static SummonSettings load(const std::filesystem::path& file);
    /// The settings of the game's data folder, read once.
    static const SummonSettings& standard();
};

}  // namespace game
