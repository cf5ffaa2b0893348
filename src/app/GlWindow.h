#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <utility>

#include "app/Letterbox.h"

namespace app {

/// The game's window with its OpenGL ES 3.0 context, current on this thread while it lives.
class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    /// Opens a resizable window `size` pixels large, or fitted to the display when none. Returns
    /// the reason when there is no display to show it on or no OpenGL ES 3.0. Without
    /// SDL_VIDEODRIVER set it only uses a real display server, never one of SDL's invisible
    /// stand-ins.
    std::optional<std::string> open(const std::optional<std::pair<int, int>>& size);

    SDL_Window* window() const { return window_; }
    /// The size in framebuffer pixels (what GL draws), which can exceed the size in points on
    /// high-density screens.
    WindowSize framebufferSize() const;
    /// The size in window points (what mouse events count in).
    WindowSize pointSize() const;
    void present() { SDL_GL_SwapWindow(window_); }
    /// Between a window and the whole screen (the desktop's own resolution), either way.
    void toggleFullscreen();

private:
    std::optional<std::string> startVideo();

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace app
