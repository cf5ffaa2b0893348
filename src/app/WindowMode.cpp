#include "app/WindowMode.h"

#include <SDL.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BackgroundAudioOpen.h"
#include "app/CommandLine.h"
#include "app/FirstFrameReport.h"
#include "app/GameSession.h"
#include "app/GlWindow.h"
#include "app/HeadlessDriver.h"
#include "app/Letterbox.h"
#include "app/OutputFile.h"
#include "app/PngEncoder.h"
#include "app/PrintableText.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptReader.h"
#include "app/WindowInput.h"
#include "app/bot/BotPlayer.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/ClipMaker.h"
#include "engine/core/Journal.h"
#include "engine/render/gl/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Widget.h"
#include "game/audio/SoundBank.h"
#include "game/audio/SoundCatalogueData.h"
#include "game/state/SceneIndices.h"

namespace app {

namespace {

// A frame that took longer than this (the window was dragged, the machine slept) counts as this.
constexpr double kLongestFrame = 0.25;

void sayNoDisplay(const std::string& reason) {
    std::cerr << "tdgame: no display available (" << reason
              << "); use --headless --script FILE to run without a window\n";
}

/// Everything a frame needs to reach the screen.
class FrontEnd {
public:
    FrontEnd(GlWindow& window, GameSession& session)
        : window_(window),
          session_(session),
          input_(session.player()),
          renderer_(session.engine().definition().fonts) {
        // TD_PLAIN_DRAWING=1 draws the renderer's first, plain way: the same picture, for
        // checking that the lean way leaves nothing out.
        if (const char* plain = std::getenv("TD_PLAIN_DRAWING"); plain && plain[0] == '1') {
            renderer_.setDrawing(engine::gl::Renderer::Drawing::Plain);
        }
        // The first scene is built for the window's shape.
        const WindowSize size = window_.framebufferSize();
        engine::CanvasSpace::setHeight(Letterbox::fit(size.width, size.height).canvasHeight);
    }

    /// Handles every waiting event.
    void pumpEvents() {
        const WindowSize points = window_.pointSize();
        const Letterbox box = Letterbox::fit(points.width, points.height);
        // The canvas takes the window's shape from this frame on, and touches map through it.
        engine::CanvasSpace::setHeight(box.canvasHeight);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            input_.handle(event, box, points);
        }
        if (input_.takeFullscreenToggle()) {
            window_.toggleFullscreen();
        }
        if (input_.takeFocusLoss()) {
            session_.player().loseFocus(session_.engine());
        }
        followTextInput(box);
    }
    bool quitRequested() const { return input_.quitRequested(); }

    /// Draws the current state into the back buffer; returns where the canvas went.
    Letterbox draw() {
        const WindowSize size = window_.framebufferSize();
        const Letterbox box = Letterbox::fit(size.width, size.height);
        engine::CanvasSpace::setHeight(box.canvasHeight);
        engine::Engine& engine = session_.engine();
        renderer_.drawFrame(engine.hasScene() ? &engine.scene() : nullptr, session_.uiEvents(),
                            size.width, size.height,
                            {box.x, box.bottomY(size.height), box.width, box.height},
                            engine.time().realTime);
        return box;
    }
    void present() { window_.present(); }

    /// The canvas part of the back buffer, as RGBA rows from the top.
    std::vector<uint8_t> readCanvas(const Letterbox& box) {
        const WindowSize size = window_.framebufferSize();
        const auto rowBytes = static_cast<size_t>(box.width) * 4;
        std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(box.height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(box.x, box.bottomY(size.height), box.width, box.height, GL_RGBA,
                     GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<uint8_t> topDown(bottomUp.size());
        for (int row = 0; row < box.height; ++row) {
            std::copy_n(bottomUp.data() + rowBytes * static_cast<size_t>(box.height - 1 - row),
                        rowBytes, topDown.data() + rowBytes * static_cast<size_t>(row));
        }
        for (size_t i = 3; i < topDown.size(); i += 4) {
            topDown[i] = 255;  // the screen is opaque, whatever alpha blending left behind
        }
        return topDown;
    }

private:
    // The keyboard sends text only while an input field is being edited, and the input method's
    // window goes next to that field.
    void followTextInput(const Letterbox& box) {
        const bool wanted = session_.uiEvents().wantsTextInput();
        if (wanted == textInput_) {
            return;
        }
        textInput_ = wanted;
        if (!wanted) {
            SDL_StopTextInput();
            return;
        }
        if (const engine::InputField* field = session_.uiEvents().focusedField()) {
            if (const auto* widget = field->object().getComponent<engine::Widget>()) {
                const engine::UiRect rect = widget->worldRect();
                const engine::Vec2 topLeft =
                    box.toWindow(engine::canvasToPixel({rect.min().x, rect.max().y}));
                const engine::Vec2 bottomRight =
                    box.toWindow(engine::canvasToPixel({rect.max().x, rect.min().y}));
                SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                              static_cast<int>(bottomRight.x - topLeft.x),
                              static_cast<int>(bottomRight.y - topLeft.y)};
                SDL_SetTextInputRect(&area);
            }
        }
        SDL_StartTextInput();
    }

    GlWindow& window_;
    GameSession& session_;
    WindowInput input_;
    engine::gl::Renderer renderer_;
    bool textInput_ = false;
};

/// Holds the loop to the game's wished frame rate when the display's refresh does not.
class FramePacer {
public:
    FramePacer() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    double now() const { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

    void wait(int targetFrameRate) {
        if (targetFrameRate <= 0) {
            next_ = 0.0;
            return;
        }
        const double period = 1.0 / targetFrameRate;
        const double current = now();
        if (next_ == 0.0 || current - next_ > period) {
            next_ = current;  // running late: start counting again from here
        }
        next_ += period;
        while (true) {
            const double left = next_ - now();
            if (left <= 0.0) {
                break;
            }
            if (left > 0.002) {
                SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            }
        }
    }

private:
    double frequency_;
    double next_ = 0.0;
};

/// The player plays; with `recordTo`, the session is also written as a driver script that
/// replays it headless. Recording runs every frame as exactly one driver frame (1/60 s), so a
/// slow machine plays slower instead of skipping time.
int play(GameSession& session, FrontEnd& frontEnd,
         const std::optional<std::filesystem::path>& recordTo, const KeptFiles& kept) {
    std::unique_ptr<OutputFile> recordFile;
    std::unique_ptr<ReplayRecorder> recorder;
    if (recordTo) {
        recordFile = std::make_unique<OutputFile>(*recordTo, kept);
        if (const auto& error = recordFile->error()) {
            std::cerr << "tdgame: cannot record: " << *error << '\n';
            return 1;
        }
        recorder = std::make_unique<ReplayRecorder>(recordFile->stream(), session.store(),
                                                    game::kTitleScene);
        session.engine().setClock(recorder->clock());
        session.player().setRecorder(recorder.get());
    }
    // The sound output opens beside the first frames; they play on the silent device meanwhile.
    BackgroundAudioOpen audio(session.mixer());
    SDL_GL_SetSwapInterval(1);
    engine::Journal::setEchoLog(true);
    session.setAfterFrame([&frontEnd] {
        frontEnd.draw();
        frontEnd.present();
        reportFirstFrame();
        engine::Journal::clear();  // nobody reads it in play; log lines went to stderr already
    });
    session.engine().loadSceneNow(game::kTitleScene);

    FramePacer pacer;
    const engine::SystemClock realClock;
    double last = pacer.now();
    while (true) {
        frontEnd.pumpEvents();
        if (frontEnd.quitRequested()) {
            break;
        }
        const double current = pacer.now();
        double frameTime = std::clamp(current - last, 0.0, kLongestFrame);
        last = current;
        if (recorder) {
            frameTime = HeadlessDriver::kFrameSeconds;
            recorder->beginFrame(realClock.millisecondOfLocalTime());
        }
        session.runFrame(frameTime);
        audio.handOver(session);
        if (recorder) {
            recorder->endFrame();
        }
        pacer.wait(session.engine().time().targetFrameRate);
    }
    session.player().setRecorder(nullptr);
    if (recorder) {
        recorder->finish();
        if (const auto error = recordFile->commit()) {
            std::cerr << "tdgame: the recording is not saved: " << *error << '\n';
            return 1;
        }
    }
    return 0;
}

/// The bot plays battle after battle on screen until the window closes.
int demo(const CommandLine& commandLine, GameSession& session, FrontEnd& frontEnd) {
    struct WindowClosed {};
    BackgroundAudioOpen audio(session.mixer());
    SDL_GL_SetSwapInterval(1);  // the display's refresh paces the bot's frames
    session.setAfterFrame([&frontEnd, &session, &audio] {
        audio.handOver(session);
        frontEnd.pumpEvents();
        if (frontEnd.quitRequested()) {
            throw WindowClosed{};
        }
        frontEnd.draw();
        frontEnd.present();
        engine::Journal::clear();
    });
    const std::optional<bot::BotSkill> skill =
        bot::BotSkill::named(commandLine.bot.value_or("regular"));
    if (!skill) {
        std::cerr << "tdgame: no bot level " << *commandLine.bot << " (there are "
                  << bot::BotSkill::names() << ")\n";
        return 2;
    }
    std::ostringstream dumps;
    HeadlessDriver driver(session, dumps);
    try {
        for (uint32_t seed = static_cast<uint32_t>(commandLine.seed);; ++seed) {
            bot::BotPlayer player(driver, *skill, seed);
            player.play(commandLine.difficulty, commandLine.untilWave, 24.0 * 3600.0);
            driver.runLine("seconds 5");  // the result screen, before the next battle
        }
    } catch (const WindowClosed&) {
    }
    return 0;
}

int runScriptWithScreenshot(const CommandLine& commandLine, GameSession& session,
                            FrontEnd& frontEnd, const KeptFiles& kept) {
    std::ifstream script;
    if (const auto error = openScriptFile(*commandLine.script, script)) {
        std::cerr << "tdgame: " << printableText(*error) << '\n';
        return 2;
    }
    SDL_GL_SetSwapInterval(0);  // as fast as it draws
    session.setAfterFrame([&frontEnd] {
        frontEnd.pumpEvents();
        if (frontEnd.quitRequested()) {
            throw std::runtime_error("the window was closed before the script ended");
        }
        frontEnd.draw();
        frontEnd.present();
    });
    HeadlessDriver driver(session, std::cout);
    const int status = driver.run(script, std::cerr);
    if (status != 0) {
        return status;
    }
    // The last frame once more, read back before it is presented.
    const Letterbox box = frontEnd.draw();
    const std::vector<uint8_t> pixels = frontEnd.readCanvas(box);
    if (const auto error = writePng(*commandLine.screenshot, box.width, box.height, pixels, kept)) {
        std::cerr << "tdgame: cannot save the screenshot: " << *error << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int runWindow(const CommandLine& commandLine) {
    if (commandLine.script && !commandLine.screenshot) {
        std::cerr
            << "tdgame: a script runs with --headless, or in the window with --screenshot PNG\n";
        return 2;
    }
    // Every sound is made (or read from the cache) on a worker from now on, the title's first, so
    // that neither the window nor a scene waits for one it is not playing yet. A scripted run
    // leaves the player's sound cache alone, as it leaves the player's store.
    const engine::EngineDef definition = game::engineDefinition();
    std::optional<std::filesystem::path> soundCache;
    if (!commandLine.screenshot && !definition.cacheFolder.empty()) {
        soundCache = definition.cacheFolder / "sounds";
    }
    engine::ClipMaker soundMaker;
    game::SoundBank::makeInBackground(soundMaker, game::soundNamesOf("title"), soundCache);
    struct StopMaking {
        ~StopMaking() { game::SoundBank::stopMaking(); }
    } stopMaking;
    GlWindow window;
    if (const auto reason = window.open(commandLine.windowSize)) {
        sayNoDisplay(*reason);
        return 1;
    }
    // Play keeps the player's records; a scripted run or the bot's demo starts on a fresh store
    // unless told.
    std::optional<std::filesystem::path> store = commandLine.store;
    if (!store && !commandLine.screenshot && !commandLine.demo) {
        if (definition.dataFolder.empty()) {
            std::cerr << "tdgame: no home folder to keep records in; this run keeps them in "
                         "memory (--store FILE names a file)\n";
        } else {
            store = engine::SettingsStore::fileIn(definition.dataFolder);
        }
    }
    GameSession session(store, definition);
    std::unique_ptr<FrontEnd> frontEnd;
    try {
        frontEnd = std::make_unique<FrontEnd>(window, session);
    } catch (const std::exception& error) {
        const std::string reason = error.what();
        std::cerr << "tdgame: cannot draw: " << reason
                  << (reason.find("font") != std::string::npos
                          ? " (the fonts come with the package fonts-nanum)"
                          : "")
                  << '\n';
        return 1;
    }
    const KeptFiles kept = KeptFiles::of(store);
    const int status = commandLine.screenshot
                           ? runScriptWithScreenshot(commandLine, session, *frontEnd, kept)
                       : commandLine.demo ? demo(commandLine, session, *frontEnd)
                                          : play(session, *frontEnd, commandLine.record, kept);
    session.setAfterFrame(nullptr);
    return status;
}

}  // namespace app
