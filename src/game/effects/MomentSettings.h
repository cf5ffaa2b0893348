#pragma once

#include <array>
#include <filesystem>

namespace game {

/// The tuning of the game's moments from data/moments.json: how long the signs of rewards and
/// losses, the summon's landing, the merge's burst and the shake of a big hit last, and how
/// strong they are.
struct MomentSettings {
    float signSeconds = 0.0f;          // a floating sign's whole life
    float signFlightSeconds = 0.0f;    // the last part of it, flying to its counter
    float counterFlashSeconds = 0.0f;  // a counter that changed lights up this long
    float screenFlashSeconds = 0.0f;
    float superFlashAlpha = 0.0f;
    float legendaryFlashAlpha = 0.0f;
    float lifeFlashAlpha = 0.0f;
    float burstSeconds = 0.0f;
    std::array<float, 4> summonBurstSizes{};  // by tier, common first
    float mergeBurstSize = 0.0f;
    float pathEndFlashSize = 0.0f;
    float landingGlowSeconds = 0.0f;  // the slot machine's glow in the drawn tier's colour
    float bigHitDamage = 0.0f;        // a legendary hit from this much shakes its number
    float shakeSeconds = 0.0f;
    float shakePixels = 0.0f;
    float nearEndDistance = 0.0f;  // an enemy this close to the path's end is pointed at

    /// Reads the file; throws std::runtime_error naming the file and what is wrong.
    static MomentSettings load(const std::filesystem::path& file);
    /// The settings of the game's data folder, read once.
    static const MomentSettings& standard();
};

}  // namespace game
