#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace app {

/// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> screenshot;
    /// The window's first size (--window WxH); else fitted to the display.
    std::optional<std::pair<int, int>> windowSize;
    bool help = false;
    bool version = false;
    /// Write every generated sound as a WAV file into this folder and stop.
    std::optional<std::filesystem::path> exportSounds;
    std::optional<std::filesystem::path> exportTexts;
    bool developer = false;  // the battle carries the developer panel
    /// Playing in the window, also write the session as a replayable driver script.
    std::optional<std::filesystem::path> record;
    /// The bot plays on screen (--demo [--bot LEVEL] [--difficulty D] [--seed N]).
    bool demo = false;

    /// An auto-playing bot instead of a player: --bot LEVEL [--difficulty D] [--seed N]
    /// [--runs K] [--until-wave N]. Headless, no script.
    std::optional<std::string> bot;
    std::string difficulty = "Easy";
    unsigned long seed = 1;
    int runs = 1;
    int untilWave = 100;

    /// The balance table instead of single battles: --balance RUNS [--bot LEVEL] [--seed N]
    /// [--until-wave N] [--jobs N] plays RUNS battles per difficulty, N at a time.
    std::optional<int> balanceRuns;
    std::optional<int> jobs;

    /// Parses argv; returns the reason when the arguments make no sense.
    static std::optional<std::string> parse(int argc, const char* const* argv, CommandLine& out);
    static const char* usage();
};

}  // namespace app
