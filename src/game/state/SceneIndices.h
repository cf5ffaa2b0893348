#pragma once

namespace game {

/// The scenes by the index the engine loads them with.
inline constexpr int kTitleScene = 0;
inline constexpr int kBattleScene = 1;
inline constexpr int kTutorialScene = 2;

}  // namespace game
