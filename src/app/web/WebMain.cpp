// The game in a web page: the same session, renderer and mixer as the window, with the page's
// canvas, pointer events, Web Audio output and persistent storage around them. The page
// (web/index.html) loads this module; window.tdgame there wraps the functions exported below.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FullBattle.h"
#include "app/GameSession.h"
#include "app/HeadlessDriver.h"
#include "app/Letterbox.h"
#include "app/PointerInput.h"
#include "app/PrintableText.h"
#include "app/SoundsAhead.h"
#include "app/StateDump.h"
#include "engine/audio/WebAudioDevice.h"
#include "engine/core/Journal.h"
#include "engine/render/gl/Renderer.h"
#include "engine/store/BrowserStorage.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/dump/BoardProbe.h"
#include "game/scenes/GameDataCheck.h"
#include "game/state/SceneIndices.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kStoreFolder = "/kept";
// A frame that took longer than this (the tab slept) counts as this.
constexpr double kLongestFrame = 0.25;
// Of each frame, the milliseconds given to making sounds ahead of their first play.
constexpr double kSoundMakingBudget = 4.0;

}  // namespace

// In page-library.js: what the page (index.html) is told and asked.
extern "C" int td_page_driven();
extern "C" void td_page_ready();
extern "C" void td_page_first_frame();
extern "C" void td_page_text_input(int wanted);
extern "C" double td_page_safe_inset(int bottom);

namespace {

struct Page {
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::HeadlessDriver> driver;
    std::ostringstream driverOutput;
    std::unique_ptr<engine::gl::Renderer> renderer;
    std::unique_ptr<app::PointerInput> input;
    std::optional<app::SoundsAhead> soundsAhead;  // in play; none left once all are made
    bool driven = false;  // frames run only when the page's tests ask for them
    bool changed = true;  // driven: something ran since the last drawing
    bool firstFrameShown = false;
    bool textInput = false;
    double lastFrameAt = 0.0;
    int width = 0;  // the canvas's pixels
    int height = 0;
    double cssWidth = 0.0;  // its size on the page, the unit of pointer events
    double cssHeight = 0.0;
};

Page* gPage = nullptr;

void fitCanvas(Page& page) {
    emscripten_get_element_css_size(kCanvas, &page.cssWidth, &page.cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(page.cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(page.cssHeight * ratio)));
    if (width != page.width || height != page.height) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
        page.width = width;
        page.height = height;
    }
    // The canvas takes the page's shape from this frame on, as the window's does, and keeps its
    // bars clear of a notch and a home row.
    const app::Letterbox box = app::Letterbox::fit(width, height);
    engine::CanvasSpace::setHeight(box.canvasHeight);
    engine::CanvasSpace::setSafeArea(box.safeArea(static_cast<float>(td_page_safe_inset(0) * ratio),
                                                  static_cast<float>(td_page_safe_inset(1) * ratio),
                                                  height));
}

app::Letterbox pointerBox(const Page& page) {
    return app::Letterbox::fit(static_cast<int>(std::lround(page.cssWidth)),
                               static_cast<int>(std::lround(page.cssHeight)));
}

app::Letterbox draw(Page& page) {
    const app::Letterbox box = app::Letterbox::fit(page.width, page.height);
    engine::Engine& engine = page.session->engine();
    page.renderer->drawFrame(engine.hasScene() ? &engine.scene() : nullptr,
                             page.session->uiEvents(), page.width, page.height,
                             {box.x, box.bottomY(page.height), box.width, box.height},
                             engine.time().realTime);
    if (!page.firstFrameShown && engine.hasScene()) {
        page.firstFrameShown = true;
        td_page_first_frame();
    }
    return box;
}

void followTextInput(Page& page) {
    const bool wanted = page.session->uiEvents().wantsTextInput();
    if (wanted != page.textInput) {
        page.textInput = wanted;
        td_page_text_input(wanted ? 1 : 0);
    }
}

void frame() {
    Page& page = *gPage;
    if (!page.session) {
        return;  // given to the benchmark
    }
    fitCanvas(page);
    const double now = emscripten_get_now() / 1000.0;
    const double frameTime = std::clamp(now - page.lastFrameAt, 0.0, kLongestFrame);
    page.lastFrameAt = now;
    try {
        if (!page.driven) {
            page.session->runFrame(frameTime);
            // After the frame's own work, a few milliseconds go to the sounds not made yet.
            if (page.soundsAhead) {
                page.soundsAhead->makeSome(kSoundMakingBudget);
                if (page.soundsAhead->left() == 0) {
                    page.soundsAhead.reset();
                }
            }
            engine::Journal::clear();  // nobody reads it in play; log lines went to the console
        }
        followTextInput(page);
        // Driven, the picture changes only when lines run; a page left open draws nothing more.
        if (!page.driven || page.changed) {
            draw(page);
            page.changed = false;
        }
    } catch (const std::exception& error) {
        std::cerr << "tdgame: " << app::printableText(error.what()) << '\n';
        emscripten_cancel_main_loop();
    }
}

engine::Vec2 touchPoint(const EmscriptenTouchPoint& touch) {
    return {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    if (!gPage->session) {
        return EM_FALSE;
    }
    Page& page = *gPage;
    const app::Letterbox box = pointerBox(page);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged == 0) {
            continue;
        }
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                page.input->touchStart(touch.identifier, touchPoint(touch), box);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                page.input->touchMove(touch.identifier, touchPoint(touch), box);
                break;
            default:
                page.input->touchEnd(touch.identifier, touchPoint(touch), box);
                break;
        }
    }
    return EM_TRUE;  // no mouse events made up from the touches
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (!gPage->session) {
        return EM_FALSE;
    }
    Page& page = *gPage;
    const app::Letterbox box = pointerBox(page);
    const engine::Vec2 point(static_cast<float>(event->targetX),
                             static_cast<float>(event->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            page.input->mouseDown(event->button, point, box);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            page.input->mouseUp(event->button, point, box);
            break;
        default:
            page.input->mouseMove(point, box);
            break;
    }
    return EM_FALSE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* event, void*) {
    if (!gPage->session) {
        return EM_FALSE;
    }
    if (std::string(event->key) == "Escape" && event->repeat == 0) {
        gPage->input->back();
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!gPage->session) {
        return EM_FALSE;
    }
    if (event->hidden != 0) {
        gPage->input->lose(gPage->session->engine());
    }
    return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    if (!gPage->session) {
        return EM_FALSE;
    }
    gPage->input->lose(gPage->session->engine());
    return EM_FALSE;
}

void listen() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    // Moves and the release anywhere on the page, so a drag that leaves the canvas ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onBlur);
}

bool openContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        return false;
    }
    emscripten_webgl_make_context_current(context);
    return true;
}

std::string gReply;
std::vector<uint8_t> gPixels;
int gPixelsWidth = 0;
int gPixelsHeight = 0;

}  // namespace

extern "C" {

/// Runs one driver line; returns what it printed (a dump), or "!" and the reason it cannot run.
EMSCRIPTEN_KEEPALIVE const char* td_web_run(const char* line) {
    gPage->driverOutput.str({});
    gPage->changed = true;
    try {
        if (const auto error = gPage->driver->runLine(line)) {
            gReply = "!" + *error;
        } else {
            gReply = gPage->driverOutput.str();
        }
    } catch (const std::exception& error) {
        gReply = std::string("!") + error.what();
    }
    return gReply.c_str();
}

/// The state as the driver's dump prints it: one JSON object.
EMSCRIPTEN_KEEPALIVE const char* td_web_dump() {
    gReply = app::dumpState(*gPage->session).dump();
    return gReply.c_str();
}

/// Draws the current state and reads the canvas part of it back (RGBA rows from the top).
EMSCRIPTEN_KEEPALIVE const uint8_t* td_web_read_canvas() {
    Page& page = *gPage;
    fitCanvas(page);
    const app::Letterbox box = draw(page);
    const auto rowBytes = static_cast<size_t>(box.width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(box.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(box.x, box.bottomY(page.height), box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    gPixels.resize(bottomUp.size());
    for (int row = 0; row < box.height; ++row) {
        std::copy_n(bottomUp.data() + rowBytes * static_cast<size_t>(box.height - 1 - row),
                    rowBytes, gPixels.data() + rowBytes * static_cast<size_t>(row));
    }
    for (size_t i = 3; i < gPixels.size(); i += 4) {
        gPixels[i] = 255;
    }
    gPixelsWidth = box.width;
    gPixelsHeight = box.height;
    return gPixels.data();
}
EMSCRIPTEN_KEEPALIVE int td_web_canvas_width() {
    return gPixelsWidth;
}
EMSCRIPTEN_KEEPALIVE int td_web_canvas_height() {
    return gPixelsHeight;
}

/// Where a player would touch to reach `name` on the page, in the page's pixels from the canvas's
/// top-left: "X Y SHOWN" (SHOWN 1 when it is active), or "" when the scene has no such thing.
/// `name` is an interface object's name, or "node N" for board node N. For the page's tests.
EMSCRIPTEN_KEEPALIVE const char* td_web_where(const char* name) {
    Page& page = *gPage;
    gReply.clear();
    engine::Engine& engine = page.session->engine();
    if (!engine.hasScene()) {
        return gReply.c_str();
    }
    const std::string wanted = name;
    std::optional<engine::Vec2> canvasPoint;
    bool shown = true;
    if (wanted.rfind("node ", 0) == 0) {
        canvasPoint = game::boardNodeScreenPosition(engine.scene(), std::atoi(name + 5));
    } else if (const engine::Object* object = engine.scene().find(wanted)) {
        if (const auto* widget = object->getComponent<engine::Widget>()) {
            canvasPoint = engine::canvasToPixel(widget->worldPosition());
            shown = object->activeInHierarchy();
        }
    }
    if (canvasPoint) {
        const engine::Vec2 point = pointerBox(page).toWindow(*canvasPoint);
        gReply =
            std::to_string(point.x) + " " + std::to_string(point.y) + " " + (shown ? "1" : "0");
    }
    return gReply.c_str();
}

/// What of the game's interface lies where on the page, so the page's own controls keep clear
/// of it: the first line is the canvas's rectangle, each further line a shown button ("button")
/// or text ("text"), all as "KIND X Y WIDTH HEIGHT" in the page's pixels from its top-left.
EMSCRIPTEN_KEEPALIVE const char* td_web_interface() {
    Page& page = *gPage;
    gReply.clear();
    if (!page.session) {
        return gReply.c_str();  // given to the benchmark
    }
    const app::Letterbox box = pointerBox(page);
    std::ostringstream reply;
    reply << "canvas " << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height << '\n';
    engine::Engine& engine = page.session->engine();
    if (!engine.hasScene()) {
        gReply = reply.str();
        return gReply.c_str();
    }
    for (const auto& object : engine.scene().objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        const auto* widget = object->getComponent<engine::Widget>();
        if (widget == nullptr || widget->canvas() == nullptr || widget->effectiveAlpha() < 0.02f) {
            continue;
        }
        const auto* text = object->getComponent<engine::Text>();
        const bool pressable = object->getComponent<engine::Button>() != nullptr;
        const bool read = text != nullptr && !text->text().empty();
        if (!pressable && !read) {
            continue;
        }
        const engine::UiRect rect = widget->worldRect();
        // Canvas units grow upwards: the rectangle's top-left is its least x and greatest y.
        const engine::Vec2 topLeft =
            box.toWindow(engine::canvasToPixel({rect.min().x, rect.max().y}));
        const engine::Vec2 bottomRight =
            box.toWindow(engine::canvasToPixel({rect.max().x, rect.min().y}));
        reply << (pressable ? "button " : "text ") << topLeft.x << ' ' << topLeft.y << ' '
              << bottomRight.x - topLeft.x << ' ' << bottomRight.y - topLeft.y << '\n';
    }
    gReply = reply.str();
    return gReply.c_str();
}

/// For the benchmark (bench/web-bench.sh): the busiest battle the window's benchmark measures,
/// drawn on the page's canvas `frames` times; each frame's time is its game step, its drawing
/// and the wait for the browser to finish it; the first 20 (shaders, text textures) are not
/// counted. Returns "MEAN P95 CALLS" in milliseconds, CALLS the mean of the step and the drawing
/// calls alone.
EMSCRIPTEN_KEEPALIVE const char* td_web_bench_full_board(int frames) {
    Page& page = *gPage;
    fitCanvas(page);
    // The battle brings an engine of its own, and only one may exist: the page's game ends here.
    page.driver.reset();
    page.input.reset();
    page.session.reset();
    std::unique_ptr<bench::FullBattle> made;
    try {
        made = std::make_unique<bench::FullBattle>(bench::Board::Legendary, false);
    } catch (const std::exception& error) {
        gReply = std::string("!") + error.what();
        return gReply.c_str();
    }
    bench::FullBattle& battle = *made;
    app::GameSession& session = battle.session().game();
    std::vector<double> times;
    double calls = 0.0;
    for (int i = -20; i < frames; ++i) {
        const double start = emscripten_get_now();
        battle.frame();
        const app::Letterbox box = app::Letterbox::fit(page.width, page.height);
        page.renderer->drawFrame(&session.engine().scene(), session.uiEvents(), page.width,
                                 page.height,
                                 {box.x, box.bottomY(page.height), box.width, box.height},
                                 session.engine().time().realTime);
        const double called = emscripten_get_now();
        // A browser may take glFinish for a flush; reading a pixel back waits for the drawing.
        uint8_t pixel[4];
        glReadPixels(page.width / 2, page.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        if (i >= 0) {
            times.push_back(emscripten_get_now() - start);
            calls += called - start;
        }
        if ((i + 20) % bench::kTopUpFrames == 0) {
            battle.topUp();
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&times](size_t percent) {
        return times.empty() ? 0.0
                             : times[std::min(times.size() - 1, times.size() * percent / 100)];
    };
    double sum = 0.0;
    for (const double time : times) {
        sum += time;
    }
    const double mean = times.empty() ? 0.0 : sum / static_cast<double>(times.size());
    const double callsMean = times.empty() ? 0.0 : calls / static_cast<double>(times.size());
    gReply = std::to_string(mean) + " " + std::to_string(at(95)) + " " + std::to_string(callsMean);
    return gReply.c_str();
}

/// The page's own back: the phone's back gesture came through the page's history.
EMSCRIPTEN_KEEPALIVE void td_web_back() {
    gPage->input->back();
}

/// Text typed into the page's keyboard field while a field of the game is being edited.
EMSCRIPTEN_KEEPALIVE void td_web_type(const char* text) {
    if (gPage->session->player().wantsTextInput()) {
        gPage->session->player().typeText(text);
    }
}
EMSCRIPTEN_KEEPALIVE void td_web_compose(const char* text) {
    if (gPage->session->player().wantsTextInput()) {
        gPage->session->player().setComposition(text);
    }
}
EMSCRIPTEN_KEEPALIVE void td_web_erase() {
    if (gPage->session->player().wantsTextInput() &&
        gPage->session->player().composition().empty()) {
        gPage->session->player().eraseBackward();
    }
}
EMSCRIPTEN_KEEPALIVE void td_web_end_edit() {
    if (gPage->session->player().wantsTextInput()) {
        gPage->session->player().endEdit();
    }
}

}  // extern "C"

int main() {
    try {
        game::checkGameData();
        engine::BrowserStorage::install(kStoreFolder);
        if (!engine::BrowserStorage::available()) {
            std::cerr << "tdgame: this page may not keep data; records last until it closes\n";
        }
        if (!openContext()) {
            std::cerr << "tdgame: this browser has no WebGL 2\n";
            return 1;
        }
        gPage = new Page;
        Page& page = *gPage;
        page.driven = td_page_driven() != 0;
        page.session =
            std::make_unique<app::GameSession>(std::filesystem::path(kStoreFolder) / "settings.db");
        page.driver = std::make_unique<app::HeadlessDriver>(*page.session, page.driverOutput);
        page.renderer =
            std::make_unique<engine::gl::Renderer>(page.session->engine().definition().fonts);
        page.input = std::make_unique<app::PointerInput>(page.session->player());
        auto device = std::make_unique<engine::WebAudioDevice>(page.session->mixer());
        if (device->open()) {
            page.session->useAudioDevice(std::move(device));
        } else {
            std::cerr << "tdgame: no sound (" << device->lastError() << ")\n";
        }
        listen();
        fitCanvas(page);
        if (!page.driven) {
            engine::Journal::setEchoLog(true);
            page.session->engine().loadSceneNow(game::kTitleScene);
            page.soundsAhead = app::SoundsAhead::forGame([] { return emscripten_get_now(); });
        }
        page.lastFrameAt = emscripten_get_now() / 1000.0;
        td_page_ready();
        emscripten_set_main_loop(frame, 0, false);
    } catch (const std::exception& error) {
        std::cerr << "tdgame: " << app::printableText(error.what()) << '\n';
        return 1;
    }
    return 0;
}
