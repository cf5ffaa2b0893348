// Drawing in the window with software rendering (Mesa's llvmpipe): a frame of a full battle
// board, and the time from start to the first drawn frame. Needs a display; run it under
// `xvfb-run -a -s "-screen 0 720x1280x24"`. Without one the benchmarks say so and skip.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "app/GameSession.h"
#include "app/GlWindow.h"
#include "app/Letterbox.h"
#include "app/PngEncoder.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/gl/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "game/state/SceneIndices.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Color;
using engine::Mesh;
using engine::Vec3;

constexpr double kFrame = 1.0 / 60.0;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void useSoftwareRendering() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
}

void drawFrame(app::GlWindow& window, app::GameSession& session, engine::gl::Renderer& renderer) {
    const app::WindowSize size = window.framebufferSize();
    const app::Letterbox box = app::Letterbox::fit(size.width, size.height);
    engine::Engine& engine = session.engine();
    renderer.drawFrame(
        engine.hasScene() ? &engine.scene() : nullptr, session.uiEvents(), size.width, size.height,
        {box.x, box.bottomY(size.height), box.width, box.height}, engine.time().realTime);
}

engine::Object& dressed(engine::Scene& scene, const char* name, engine::Object* parent,
                        std::shared_ptr<const Mesh> mesh, Color color, Vec3 at) {
    engine::Object& object = scene.createObject(name, parent);
    object.addComponent<engine::MeshRenderer>(std::move(mesh),
                                              std::make_shared<engine::Material>(name, color));
    object.setLocalPosition(at);
    return object;
}

// Heroes on every node tile and 50 enemies on the board, with a few beams and bursts: the
// busiest board the game shows.
void fillTheBoard(engine::Scene& scene) {
    const auto body = Mesh::cylinder("heroBody", 0.42f, 1.1f, 12);
    const auto head = Mesh::sphere("heroHead", 0.32f, 6, 10);
    const auto weapon = Mesh::box("heroWeapon", {0.15f, 0.15f, 0.9f});
    engine::Object* tiles = scene.find("NodeTiles");
    int heroes = 0;
    for (engine::Object* tile :
         tiles != nullptr ? tiles->children() : std::vector<engine::Object*>{}) {
        engine::Object& hero = scene.createObject("Hero", tile);
        hero.setLocalPosition({0.0f, 0.7f, 0.0f});
        const Color tier = Color(1.0f, 0.82f, 0.25f);  // legendary gold
        dressed(scene, "Body", &hero, body, tier, {0.0f, 0.0f, 0.0f});
        dressed(scene, "Head", &hero, head, tier, {0.0f, 0.85f, 0.0f});
        dressed(scene, "Weapon", &hero, weapon, Color(0.7f, 0.7f, 0.8f), {0.35f, 0.3f, 0.3f});
        ++heroes;
    }
    const auto enemyBody = Mesh::sphere("enemy", 0.45f, 6, 10);
    const auto bar = Mesh::box("healthBar", {0.9f, 0.05f, 0.12f});
    for (int i = 0; i < 50; ++i) {
        engine::Object& enemy = scene.createObject("Enemy");
        enemy.setTag("Enemy");
        enemy.setPosition({1.0f + static_cast<float>(i % 10) * 1.3f, 0.5f,
                           -3.5f + static_cast<float>(i / 10) * 2.2f});
        dressed(scene, "Slime", &enemy, enemyBody, Color(0.5f, 0.3f, 0.8f), {0.0f, 0.0f, 0.0f});
        dressed(scene, "HealthBack", &enemy, bar, Color(0.1f, 0.1f, 0.1f), {0.0f, 0.6f, 0.0f});
        dressed(scene, "Health", &enemy, bar, Color(0.2f, 0.9f, 0.2f), {0.0f, 0.62f, 0.0f});
    }
    for (int i = 0; i < 8; ++i) {
        engine::Object& beam = scene.createObject("Beam");
        auto& line = beam.addComponent<engine::LineRenderer>();
        line.setPoints({{6.0f, 1.0f, -2.0f + static_cast<float>(i) * 0.6f},
                        {2.0f + static_cast<float>(i), 0.5f, 2.0f}});
        line.setWidth(0.15f);
        line.setColor(Color(0.4f, 0.9f, 1.0f));
        engine::Object& burst = scene.createObject("Burst");
        burst.setPosition({2.0f + static_cast<float>(i), 0.5f, 2.0f});
        auto& effect = burst.addComponent<engine::ParticleEffect>();
        effect.setLoop(true);
        effect.setColor(Color(1.0f, 0.5f, 0.1f));
        effect.play();
    }
    benchmark::DoNotOptimize(heroes);
}

void BM_BattleFrameFullBoard(benchmark::State& state) {
    useSoftwareRendering();
    app::GlWindow window;
    if (const auto reason = window.open(std::make_pair(720, 1280))) {
        state.SkipWithError(("no display: " + *reason).c_str());
        return;
    }
    SDL_GL_SetSwapInterval(0);
    app::GameSession session(std::nullopt);
    engine::gl::Renderer renderer;
    session.store().setString("Difficulty", "Easy");
    session.store().setInt("TutorialDone", 1);
    session.engine().loadSceneNow(game::kBattleScene);
    for (int i = 0; i < 150; ++i) {  // past the black screen at the start
        session.runFrame(kFrame);
    }
    fillTheBoard(session.engine().scene());

    std::vector<double> frames;
    std::vector<double> logic;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        session.runFrame(kFrame);
        logic.push_back(millisecondsSince(start));
        drawFrame(window, session, renderer);
        glFinish();
        frames.push_back(millisecondsSince(start));
        window.present();
    }
    if (const char* shot = std::getenv("TD_BENCH_SCREENSHOT")) {  // to look at the board drawn
        const app::WindowSize size = window.framebufferSize();
        std::vector<uint8_t> pixels(static_cast<size_t>(size.width) * size.height * 4);
        drawFrame(window, session, renderer);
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
        app::writePng(shot, size.width, size.height, rows);
    }
    std::sort(frames.begin(), frames.end());
    const double mean =
        std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["mean_ms"] = mean;
    state.counters["p95_ms"] = frames[std::min(frames.size() - 1, frames.size() * 95 / 100)];
    state.counters["logic_mean_ms"] =
        std::accumulate(logic.begin(), logic.end(), 0.0) / static_cast<double>(logic.size());
    state.counters["fps"] = 1000.0 / mean;
    state.counters["meshes"] = renderer.world().stats().meshes;
    state.counters["widgets"] = renderer.interface().widgetsDrawn();
}
BENCHMARK(BM_BattleFrameFullBoard)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// From nothing to the title scene's first frame on screen: SDL, the window and its context,
// the shaders and fonts, the session with its store and the scene.
void BM_StartupToFirstDrawnFrame(benchmark::State& state) {
    useSoftwareRendering();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        app::GlWindow window;
        if (const auto reason = window.open(std::make_pair(720, 1280))) {
            state.SkipWithError(("no display: " + *reason).c_str());
            return;
        }
        app::GameSession session(std::nullopt);
        engine::gl::Renderer renderer;
        session.engine().loadSceneNow(game::kTitleScene);
        session.runFrame(kFrame);
        drawFrame(window, session, renderer);
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);  // waits for the drawing
        window.present();
        state.counters["first_frame_ms"] = millisecondsSince(start);
    }
}
BENCHMARK(BM_StartupToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
