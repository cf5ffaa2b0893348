#pragma once

namespace app {

struct CommandLine;

/// Plays the game in a window, starting on the title scene; or, given a script and a screenshot
/// file, runs the script in the window (every frame drawn) and saves the last frame as a PNG.
/// Without a display it says so in one line and fails. Returns the exit status.
int runWindow(const CommandLine& commandLine);

}  // namespace app
