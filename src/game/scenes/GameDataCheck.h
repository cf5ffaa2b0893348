#pragma once

#include <filesystem>

namespace game {

/// Reads every data file the game needs, as the scenes will read them: the three text resources
/// (readable, well-formed, with both languages) and the JSON files of the board, the summons, the
/// heroes and their animations, the enemies and waves, the sounds and the leaderboards. Throws
/// std::runtime_error with one message naming the first broken file and what is wrong with it.
/// The program calls this before it opens a window or runs a script, so a broken install stops
/// at start-up instead of in the middle of a scene.
void checkGameData();

/// Checks the three text resources as checkGameData() does and writes each, converted, to
/// `folder`/NAME.json (the form the browser build reads). Throws std::runtime_error naming the
/// first resource that is broken or cannot be written.
void exportTextResources(const std::filesystem::path& folder);

}  // namespace game
