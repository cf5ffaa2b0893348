/*
 * Opens the SDL window and its OpenGL ES 3.0 context, and takes them down again. open() sets SDL's
 * hints, starts the video driver through startVideo(), picks a size, then makes the window and
 * last the context, because each step needs the one before. The first step that fails returns its
 * reason and leaves what was already made in the members, where the destructor finds it. The
 * methods that change or measure the window need an open() that succeeded.
 */
#include "app/GlWindow.h"

#include <cstdlib>
#include <vector>

#include "app/GameIcon.h"

namespace app {

namespace {

constexpr const char* kTitle = "Luck of the Draw";
constexpr int kIconSize = 64;

void showIcon(SDL_Window* window) {
    std::vector<uint8_t> pixels = drawGameIcon(kIconSize);
    // The surface only borrows the pixels, so the vector must stay alive until SDL_FreeSurface. A
    // row is 64 * 4 = 256 bytes.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kIconSize, kIconSize, 32,
                                                           kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
        SDL_FreeSurface(icon);
    }
}

}  // namespace

// Undoes open() in reverse order: the context belongs to the window, and the window to the video
// driver. Each check skips a step that open() never reached.
GlWindow::~GlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::optional<std::string> GlWindow::open(const std::optional<std::pair<int, int>>& size) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches only
    // The other direction: without this a mouse press could also arrive as a touch and count
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL asks X11 window managers to switch compositing off for its windows unless this hint is
    // 0.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (const auto reason = startVideo()) {
        return reason;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        return std::string("the video driver reports no screen");
    }
    WindowSize first{0, 0};
    if (size) {
        first = {size->first, size->second};
    } else {
        SDL_Rect usable{0, 0, 0, 0};
        // Without usable bounds the size stays 0 x 0, for which initialWindowSize() gives the
        // plain canvas size.
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
            usable = {0, 0, 0, 0};
        }
        first = initialWindowSize(usable.w, usable.h);
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, first.width,
                               first.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        return std::string("cannot open a window: ") + SDL_GetError();
    }
    // 90 x 160 keeps the canvas's 9:16 shape.
    SDL_SetWindowMinimumSize(window_, 90, 160);
    showIcon(window_);
    // Creating the context also makes it current on this thread.
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        return std::string("cannot get an OpenGL ES 3.0 context: ") + SDL_GetError();
    }
    SDL_StopTextInput();  // SDL starts with the keyboard in text mode; only a field wants it
    return std::nullopt;
}

void GlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// SDL would fall back on a window that shows nowhere (its offscreen driver) when there is no
// display, so the display servers are asked for by name, unless SDL_VIDEODRIVER names one.
std::optional<std::string> GlWindow::startVideo() {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set.
    if (chosen != nullptr && *chosen != '\0') {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return std::string(SDL_GetError());
        }
        // Set only after a successful start, so the destructor never quits a video subsystem this
        // object did not start.
        videoStarted_ = true;
        return std::nullopt;
    }
#if defined(__linux__)
    struct Server {
        const char* driver;
        std::string failure;
    };
    std::vector<Server> servers;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // X11 goes in first, so it is tried first when both displays are set.
    if (x11 != nullptr && *x11 != '\0') {
        servers.push_back({"x11", std::string("cannot open the X display ") + x11});
    }
    if (wayland != nullptr && *wayland != '\0') {
        servers.push_back({"wayland", std::string("cannot reach the Wayland display ") + wayland});
    }
    if (servers.empty()) {
        return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    std::string failures;
    for (const Server& server : servers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, server.driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            videoStarted_ = true;
            return std::nullopt;
        }
        // With both failing the reason reads like "cannot open the X display :0; cannot reach the
        // Wayland display wayland-0".
        failures += (failures.empty() ? "" : "; ") + server.failure;
    }
    return failures;
#else
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::string(SDL_GetError());
    }
    videoStarted_ = true;
    return std::nullopt;
#endif
}

WindowSize GlWindow::framebufferSize() const {
    WindowSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

WindowSize GlWindow::pointSize() const {
    WindowSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

}  // namespace app
