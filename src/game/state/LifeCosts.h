#pragma once

namespace game {

/// Lives a boss takes when it reaches the end of the path: a wave's boss or a called quest boss.
inline constexpr int kLivesTakenByBoss = 5;

}  // namespace game
