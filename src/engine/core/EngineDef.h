#pragma once

#include <filesystem>
#include <string>

#include "engine/core/CanvasShape.h"

namespace engine {

/// The font files text is set in: a regular and a bold face, and a fallback for the characters
/// those lack. Every one must be given before text is drawn or measured.
struct FontFiles {
    std::string regular;
    std::string bold;
    std::string fallback;
};

/// Everything a game tells the engine about itself: one plain struct the app fills and passes to
/// the Engine it makes. Every field has a default that serves an engine that shows nothing and
/// keeps nothing on disk (tests of the engine itself); a game sets its own.
struct EngineDef {
    /// The interface canvas: its width and the range its height follows the screen in.
    CanvasDef canvas;
    /// The rows a device keeps for itself at the top and bottom of the screen (a notch, a home
    /// bar), in canvas units; interface kept to an edge stays clear of them. The platform layer
    /// fills it in, and `CanvasSpace::setSafeArea` changes it while the game runs. Default: none.
    SafeArea safeArea;
    /// Names the app to the system: the folders below and the window. Default: none.
    std::string appName;
    /// The fonts of the interface. Default: none, so drawing or measuring text fails.
    FontFiles fonts;
    /// Where the app keeps what the player makes (settings, records). Default: none, so nothing
    /// is kept between runs unless a store file is named.
    std::filesystem::path dataFolder;
    /// Where the app keeps what it can always make again (generated sounds). Default: none, so
    /// nothing is cached.
    std::filesystem::path cacheFolder;
};

}  // namespace engine
