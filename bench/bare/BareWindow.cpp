// The yardstick for the game's start-up: the least a program does to put a frame on the screen
// with SDL2 and OpenGL ES 3.0 the way the game does (same window, same context attributes). It
// opens a 720 x 1280 window, clears it, presents it, reports the presented frame as the game does
// (see bench/StartupBench.cpp) and then waits to be closed.
#include <SDL.h>

#include <GLES3/gl3.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace {

// Writes one line to the descriptor named by TD_FIRST_FRAME_FD, if any, and closes it.
void reportFirstFrame() {
    const char* fd = std::getenv("TD_FIRST_FRAME_FD");
    if (fd == nullptr) {
        return;
    }
    const int descriptor = std::atoi(fd);
    const char line[] = "presented\n";
    if (write(descriptor, line, sizeof line - 1) < 0) {
        std::perror("bare window: cannot report the first frame");
    }
    close(descriptor);
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720, 1280,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    bool reported = false;
    for (bool running = true; running;) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            running = running && event.type != SDL_QUIT;
        }
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (!reported) {
            reportFirstFrame();
            reported = true;
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
