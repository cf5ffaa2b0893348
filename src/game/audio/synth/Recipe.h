#pragma once

#include <string_view>
#include <vector>

#include "game/audio/synth/Signal.h"

namespace game::synth {

/// How loud a finished sound is made, and whether it must loop.
enum class Loudness {
    Click,    ///< short interface ticks and pops: soft
    Effect,   ///< ordinary effects
    Strong,   ///< explosions, the boss horn, the legendary sting
    Fanfare,  ///< one-shot music (played at music volume)
    Loop,     ///< looping music: quieter than effects, and it must join up seamlessly
};

/// One sound of the game: its name, its loudness class and the function that renders it raw
/// (not yet levelled).
struct Recipe {
    std::string_view name;
    Loudness loudness;
    Signal (*render)();
};

/// Interface and game-flow sounds: buttons, coins, the summon slot machine, quests, waves,
/// the end of a battle.
std::vector<Recipe> interfaceRecipes();
/// Hero attacks and their impacts.
std::vector<Recipe> weaponRecipes();
/// The music: the title theme, the waiting music, the four wave loops and the victory fanfare.
std::vector<Recipe> musicRecipes();

/// The neutral click any name without a recipe gets.
Signal neutralClick();

}  // namespace game::synth
