// Drawing in the window with software rendering (Mesa's llvmpipe): frames of the busiest battle
// (a hero on every board node, 50 enemies on the path; in the close view and with the whole board
// in view) at 720 x 1280, drawn the renderer's first way (every mesh on its own in scene order,
// every interface rectangle textured and blended) and its lean way (nothing drawn that the camera
// or the interface's opaque panels hide, small round shapes with fewer sides, the nearest meshes
// first, copies of a mesh in one call, plain interface rectangles untextured, texts only where
// they have ink) in turn, in one run. Besides the time of each frame it reports the processor
// time all threads spent on the drawing (llvmpipe fills pixels on threads of its own), which a
// busy machine changes less, and how long the drawing calls took before llvmpipe's threads took
// over. Needs a display; run it under `xvfb-run -a -s "-screen 0 720x1280x24"`. Without one the
// benchmark says so and skips.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "FullBattle.h"
#include "app/GlWindow.h"
#include "app/Letterbox.h"
#include "app/PngEncoder.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/Text.h"
#include "game/effects/FloatingSigns.h"

namespace {

using Clock = std::chrono::steady_clock;
using Drawing = engine::gl::Renderer::Drawing;

// Processor time of every thread of the process so far.
double processMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) * 1e-6;
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void drawFrame(app::GlWindow& window, app::GameSession& session, engine::gl::Renderer& renderer) {
    const app::WindowSize size = window.framebufferSize();
    const app::Letterbox box = app::Letterbox::fit(size.width, size.height);
    engine::Engine& engine = session.engine();
    renderer.drawFrame(
        engine.hasScene() ? &engine.scene() : nullptr, session.uiEvents(), size.width, size.height,
        {box.x, box.bottomY(size.height), box.width, box.height}, engine.time().realTime);
}

// The frame as drawn, saved as PNG to look at (TD_BENCH_SCREENSHOT names the file's start).
void saveScreenshot(app::GlWindow& window, const std::string& file) {
    const app::WindowSize size = window.framebufferSize();
    std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * size.height * 4);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<uint8_t> rows(pixels.size());
    const size_t stride = static_cast<size_t>(size.width) * 4;
    for (int y = 0; y < size.height; ++y) {
        std::copy_n(&pixels[stride * static_cast<size_t>(size.height - 1 - y)], stride,
                    &rows[stride * y]);
    }
    for (size_t i = 3; i < rows.size(); i += 4) {
        rows[i] = 255;
    }
    app::writePng(file, size.width, size.height, rows);
}

double meanOf(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

struct Frames {
    std::vector<double> milliseconds;
    std::vector<double> processor;  // all threads' time on the drawing
    std::vector<double> calls;      // the drawing calls until llvmpipe's threads take over
    int meshes = 0;
    int draws = 0;
    int culled = 0;
    int simplified = 0;
    int triangles = 0;

    double mean() const { return meanOf(milliseconds); }
    void clear() {
        milliseconds.clear();
        processor.clear();
        calls.clear();
    }
    double percentile(int p) const {
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(p) / 100)];
    }
};

// A 720 x 1280 window drawn by the software rasteriser, presenting without waiting for the
// display; false (and the benchmark skipped) where there is no display.
bool openSoftwareWindow(app::GlWindow& window, benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (const auto reason = window.open(std::make_pair(720, 1280))) {
        state.SkipWithError(("no display: " + *reason).c_str());
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    return true;
}

// The view the benchmark's argument names: 0 the close view, 1 the whole board (after the
// camera's move to it). True for the whole board.
bool showTheView(bench::FullBattle& battle, benchmark::State& state) {
    const bool wholeBoard = state.range(0) == 1;
    state.SetLabel(wholeBoard ? "whole board in view" : "close view");
    if (wholeBoard) {
        battle.session().run("call CameraControl.SettingsCameraButton");
        for (int i = 0; i < 60; ++i) {
            battle.frame();
        }
    }
    return wholeBoard;
}

// Each iteration runs one battle frame and draws it the first way, then runs the next and draws
// it the way of now; a frame's time is its game step, its drawing and the wait for llvmpipe to
// finish it.
void BM_BattleFrameFullBoard(benchmark::State& state) {
    app::GlWindow window;
    if (!openSoftwareWindow(window, state)) {
        return;
    }
    bench::FullBattle battle(bench::Board::Legendary, false);
    const bool wholeBoard = showTheView(battle, state);
    app::GameSession& session = battle.session().game();
    engine::gl::Renderer renderer(session.engine().definition().fonts);
    Frames first;
    Frames now;
    std::vector<double> logic;
    long frames = 0;
    const auto runOne = [&](Drawing drawing, Frames& into) {
        renderer.setDrawing(drawing);
        const Clock::time_point start = Clock::now();
        battle.frame();
        logic.push_back(millisecondsSince(start));
        const double processor = processMilliseconds();
        const Clock::time_point callsStart = Clock::now();
        drawFrame(window, session, renderer);
        into.calls.push_back(millisecondsSince(callsStart));
        glFinish();
        into.processor.push_back(processMilliseconds() - processor);
        into.milliseconds.push_back(millisecondsSince(start));
        const engine::gl::SceneRenderer::Stats& stats = renderer.world().stats();
        into.meshes = stats.meshes;
        into.draws = stats.meshDraws;
        into.culled = stats.culled;
        into.simplified = stats.simplified;
        into.triangles = stats.triangles;
        window.present();
        if (++frames % bench::kTopUpFrames == 0) {
            battle.topUp();
        }
    };
    for (int i = 0; i < 20; ++i) {  // the shaders and text textures made before timing
        runOne(i % 2 == 0 ? Drawing::Plain : Drawing::Lean, i % 2 == 0 ? first : now);
    }
    first.clear();
    now.clear();
    logic.clear();
    for (auto _ : state) {
        runOne(Drawing::Plain, first);
        runOne(Drawing::Lean, now);
    }
    if (const char* shot = std::getenv("TD_BENCH_SCREENSHOT")) {
        for (const auto& [drawing, name] :
             {std::pair{Drawing::Plain, "-plain.png"}, std::pair{Drawing::Lean, "-lean.png"}}) {
            renderer.setDrawing(drawing);
            drawFrame(window, session, renderer);
            saveScreenshot(window, std::string(shot) + (wholeBoard ? "-whole" : "-close") + name);
        }
    }
    state.counters["plain_mean_ms"] = first.mean();
    state.counters["plain_p95_ms"] = first.percentile(95);
    state.counters["lean_mean_ms"] = now.mean();
    state.counters["lean_p95_ms"] = now.percentile(95);
    state.counters["plain_cpu_ms"] = meanOf(first.processor);
    state.counters["lean_cpu_ms"] = meanOf(now.processor);
    state.counters["plain_calls_ms"] = meanOf(first.calls);
    state.counters["lean_calls_ms"] = meanOf(now.calls);
    state.counters["speedup"] = first.mean() / now.mean();
    state.counters["logic_mean_ms"] =
        std::accumulate(logic.begin(), logic.end(), 0.0) / static_cast<double>(logic.size());
    state.counters["meshes"] = first.meshes;
    state.counters["plain_draws"] = first.draws;
    state.counters["lean_draws"] = now.draws;
    state.counters["culled"] = now.culled;
    state.counters["simplified"] = now.simplified;
    state.counters["plain_triangles"] = first.triangles;
    state.counters["lean_triangles"] = now.triangles;
    state.counters["heroes"] = battle.heroes();
    state.counters["enemies"] = battle.liveEnemies();
}
// Argument: 0 the close view the battle starts in, 1 the view of the whole board.
BENCHMARK(BM_BattleFrameFullBoard)
    ->ArgName("wholeBoard")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

// What the battle's moments cost a window frame: the full board drawn the lean way, every other
// frame with the moments shown (signs, boss bar and arrow, shaking numbers, outlined texts, soft
// round particles) and switched off (no moments, no outlines, flat square particles), in one run.
void BM_MomentsWindowFrame(benchmark::State& state) {
    app::GlWindow window;
    if (!openSoftwareWindow(window, state)) {
        return;
    }
    bench::FullBattle battle(bench::Board::Legendary, false);
    showTheView(battle, state);
    app::GameSession& session = battle.session().game();
    engine::gl::Renderer renderer(session.engine().definition().fonts);
    renderer.setDrawing(Drawing::Lean);
    std::vector<std::pair<engine::Text*, float>> outlined;
    for (engine::Text* text : session.engine().scene().findComponents<engine::Text>(true)) {
        if (text->outlineWidth() > 0.0f) {
            outlined.emplace_back(text, text->outlineWidth());
        }
    }
    const auto showMoments = [&](bool shown) {
        game::FloatingSigns::shown = shown;
        renderer.world().setSoftParticles(shown);
        for (const auto& [text, width] : outlined) {
            text->setOutline(shown ? width : 0.0f);
        }
    };
    std::vector<double> with;
    std::vector<double> without;
    long frames = 0;
    const auto runOne = [&](bool shown) {
        showMoments(shown);
        const Clock::time_point start = Clock::now();
        battle.frame();
        drawFrame(window, session, renderer);
        glFinish();
        (shown ? with : without).push_back(millisecondsSince(start));
        window.present();
        if (++frames % bench::kTopUpFrames == 0) {
            battle.topUp();
        }
    };
    for (int i = 0; i < 20; ++i) {
        runOne(i % 2 == 0);
    }
    with.clear();
    without.clear();
    for (auto _ : state) {
        runOne(true);
        runOne(false);
    }
    showMoments(true);
    const auto mean = [](const std::vector<double>& times) {
        return std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    };
    state.counters["moments_mean_ms"] = mean(with);
    state.counters["none_mean_ms"] = mean(without);
    state.counters["ratio"] = mean(with) / mean(without);
}
BENCHMARK(BM_MomentsWindowFrame)
    ->ArgName("wholeBoard")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

}  // namespace
