#pragma once

#include <cstddef>
#include <string_view>

namespace game {

/// The wave schedule's rules, by the difficulty string ("Easy", "Hard", "Hell", "Inf").
namespace waverules {

/// Whether the wave that starts after `wavesStarted` waves is a boss wave. `listLength` is the
/// number of templates of the difficulty's list; in a finite difficulty its last wave is one.
bool isBossWave(std::string_view difficulty, int wavesStarted, size_t listLength);

/// Whether the countdown that follows wave `stage` offers the rewarded video: after waves 9, 14
/// and 17 of every block of 20.
bool offersRewardedVideo(int stage);

/// Diamonds paid at the start of every countdown that follows a wave.
int diamondsPerWave(std::string_view difficulty);

}  // namespace waverules

}  // namespace game
