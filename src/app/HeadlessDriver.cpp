#include "app/HeadlessDriver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "app/GameSession.h"
#include "app/ScriptLine.h"
#include "app/StateDump.h"
#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widget.h"
#include "game/dump/BoardProbe.h"

namespace app {

namespace {

std::optional<long> parseLong(const std::string& text) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> parseFloat(const std::string& text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Finds a button-bound operation by name in a component's description.
class OperationFinder final : public engine::FieldVisitor {
public:
    explicit OperationFinder(std::string_view name) : name_(name) {}
    void operation(const char* name, const std::function<void(const std::string&)>& op) override {
        if (!found && name_ == name) {
            found = op;
        }
    }
    std::function<void(const std::string&)> found;

private:
    std::string_view name_;
};

}  // namespace

HeadlessDriver::HeadlessDriver(GameSession& session, std::ostream& out)
    : session_(session), out_(out) {}

int HeadlessDriver::run(std::istream& script, std::ostream& errors) {
    std::string line;
    long number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (std::optional<std::string> error = runLine(line)) {
            errors << "line " << number << ": " << *error << '\n';
            return 2;
        }
    }
    return 0;
}

void HeadlessDriver::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        session_.runFrame(kFrameSeconds);
    }
}

std::optional<std::string> HeadlessDriver::runLine(const std::string& line) {
    const ScriptLine parsed = ScriptLine::parse(line);
    if (parsed.error) {
        return *parsed.error;
    }
    const Words& words = parsed.words;
    if (words.empty()) {
        return std::nullopt;
    }
    const std::string& command = words[0];
    engine::Engine& engine = session_.engine();

    if (command == "set") {
        return set(words);
    }
    if (command == "load") {
        const std::optional<long> index = words.size() == 2 ? parseLong(words[1]) : std::nullopt;
        if (!index || !engine.isRegistered(static_cast<int>(*index))) {
            return "load needs a scene number: 0 title, 1 battle, 2 tutorial";
        }
        engine.loadSceneNow(static_cast<int>(*index));
        return std::nullopt;
    }
    if (command == "frames") {
        const std::optional<long> count = words.size() == 2 ? parseLong(words[1]) : std::nullopt;
        if (!count || *count < 0) {
            return "frames needs a count of 0 or more";
        }
        runFrames(*count);
        return std::nullopt;
    }
    if (command == "seconds") {
        const std::optional<double> seconds =
            words.size() == 2 ? parseNumber(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0.0) {
            return "seconds needs a number of 0 or more";
        }
        // Whole frames until that much real time has passed; a hair of slack absorbs the rounding.
        runFrames(static_cast<long>(std::ceil(*seconds / kFrameSeconds - 1e-6)));
        return std::nullopt;
    }
    if (command == "clock") {
        if (words.size() == 2 && words[1] == "real") {
            engine.setClock(std::make_shared<engine::SystemClock>());
            return std::nullopt;
        }
        const std::optional<long> ms = words.size() == 2 ? parseLong(words[1]) : std::nullopt;
        if (!ms || *ms < 0 || *ms > 999) {
            return "clock needs a millisecond 0 to 999, or real";
        }
        engine.setClock(std::make_shared<engine::FixedClock>(static_cast<int>(*ms)));
        return std::nullopt;
    }
    if (command == "call") {
        return call(words);
    }
    if (command == "tap") {
        return tap(words);
    }
    if (command == "touch") {
        return touch(words);
    }
    if (command == "input") {
        return input(words);
    }
    if (command == "text") {
        return text(words);
    }
    if (command == "type") {
        if (words.size() != 2) {
            return "type needs one word of text (in double quotes when it holds spaces)";
        }
        if (!session_.uiEvents().wantsTextInput()) {
            return "type: no text field is being edited (tap one first)";
        }
        session_.uiEvents().typeText(words[1]);
        runFrames(1);
        return std::nullopt;
    }
    if (command == "key") {
        if (words.size() != 2 || words[1] != "back") {
            return "key knows only: back";
        }
        session_.input().pressBackKey();
        runFrames(1);
        return std::nullopt;
    }
    if (command == "dump") {
        if (words.size() != 1) {
            return "dump takes no arguments";
        }
        out_ << dumpState(session_).dump() << '\n';
        out_.flush();
        return std::nullopt;
    }
    return "unknown command: " + command;
}

std::optional<std::string> HeadlessDriver::set(const Words& words) {
    if (words.size() != 4) {
        return "set needs: set KEY int|float|string VALUE";
    }
    const std::string& key = words[1];
    const std::string& type = words[2];
    const std::string& value = words[3];
    engine::SettingsStore& store = session_.store();
    if (type == "int") {
        const std::optional<long> number = parseLong(value);
        if (!number || *number < INT32_MIN || *number > INT32_MAX) {
            return "not a 32-bit integer: " + value;
        }
        store.setInt(key, static_cast<int>(*number));
    } else if (type == "float") {
        const std::optional<double> number = parseNumber(value);
        if (!number) {
            return "not a number: " + value;
        }
        store.setFloat(key, static_cast<float>(*number));
    } else if (type == "string") {
        store.setString(key, value);
    } else {
        return "unknown value type: " + type + " (int, float or string)";
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::call(const Words& words) {
    if (words.size() < 2 || words.size() > 3) {
        return "call needs: call Class.operation [ARG]";
    }
    const std::string& target = words[1];
    const size_t dot = target.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        return "call needs Class.operation, got: " + target;
    }
    const std::string className = target.substr(0, dot);
    const std::string operation = target.substr(dot + 1);
    engine::Engine& engine = session_.engine();
    if (!engine.hasScene()) {
        return "no scene is loaded";
    }
    for (const auto& object : engine.scene().objects()) {
        for (const auto& component : object->components()) {
            if (className != component->className()) {
                continue;
            }
            OperationFinder finder(operation);
            component->describe(finder);
            if (!finder.found) {
                return className + " has no operation " + operation;
            }
            const std::string argument = words.size() == 3 ? words[2] : std::string();
            engine.runOperation([&] {
                engine::Scene::guarded(*component, operation.c_str(),
                                       [&] { finder.found(argument); });
            });
            return std::nullopt;
        }
    }
    return "no live component of class " + className;
}

std::optional<std::string> HeadlessDriver::tap(const Words& words) {
    const std::optional<long> index = words.size() == 2 ? parseLong(words[1]) : std::nullopt;
    if (!index) {
        return "tap needs a board node number";
    }
    engine::Engine& engine = session_.engine();
    if (!engine.hasScene()) {
        return "no scene is loaded";
    }
    const std::optional<engine::Vec2> position =
        game::boardNodeScreenPosition(engine.scene(), static_cast<int>(*index));
    if (!position) {
        return "no board node " + std::to_string(*index) + " in this scene";
    }
    // A finger can only reach a node the player can see and touch.
    const std::string where = "board node " + std::to_string(*index) + " at (" +
                              std::to_string(std::lround(position->x)) + ", " +
                              std::to_string(std::lround(position->y)) + ")";
    if (position->x < 0.0f || position->y < 0.0f || position->x >= engine::kCanvasWidth ||
        position->y >= engine::kCanvasHeight) {
        return where + " is off the screen";
    }
    if (const engine::UiHit hit = engine::topmostAt(engine.scene(), *position); hit.widget) {
        return where + " is under " + hit.widget->object().name() + ", which takes the touch";
    }
    session_.input().pressFinger(0, *position);
    runFrames(1);
    session_.input().releaseFinger(0, *position);
    runFrames(1);
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::touch(const Words& words) {
    if (words.size() != 4) {
        return "touch needs: touch down|move|up X Y";
    }
    const std::optional<double> x = parseNumber(words[2]);
    const std::optional<double> y = parseNumber(words[3]);
    if (!x || !y) {
        return "touch needs a position in canvas pixels";
    }
    const engine::Vec2 position(static_cast<float>(*x), static_cast<float>(*y));
    engine::Input& input = session_.input();
    if (words[1] == "down") {
        input.pressFinger(0, position);
    } else if (words[1] == "move") {
        input.moveFinger(0, position);
    } else if (words[1] == "up") {
        input.releaseFinger(0, position);
    } else {
        return "touch needs down, move or up, got: " + words[1];
    }
    runFrames(1);
    return std::nullopt;
}

// The player's raw actions, fed without running a frame, as the window feeds them between two
// frames; a recorded session is a script of these.
std::optional<std::string> HeadlessDriver::input(const Words& words) {
    engine::Input& input = session_.input();
    if (words.size() == 2 && words[1] == "back") {
        input.pressBackKey();
        return std::nullopt;
    }
    if (words.size() == 2 && words[1] == "cancel-all") {
        input.cancelAllFingers();
        return std::nullopt;
    }
    const char* usage =
        "input needs: input press|move|release FINGER X Y, input back or input cancel-all";
    if (words.size() != 5) {
        return usage;
    }
    const std::optional<long> finger = parseLong(words[2]);
    const std::optional<float> x = parseFloat(words[3]);
    const std::optional<float> y = parseFloat(words[4]);
    if (!finger || *finger < 0 || *finger > 9 || !x || !y) {
        return "input needs a finger 0 to 9 and a position in canvas pixels";
    }
    const engine::Vec2 position(*x, *y);
    const int id = static_cast<int>(*finger);
    if (words[1] == "press") {
        input.pressFinger(id, position);
    } else if (words[1] == "move") {
        input.moveFinger(id, position);
    } else if (words[1] == "release") {
        input.releaseFinger(id, position);
    } else {
        return usage;
    }
    return std::nullopt;
}

// Typing into the text field being edited, between frames.
std::optional<std::string> HeadlessDriver::text(const Words& words) {
    engine::UiEventSystem& interface = session_.uiEvents();
    if (words.size() == 3 && words[1] == "type") {
        interface.typeText(words[2]);
    } else if (words.size() == 3 && words[1] == "compose") {
        interface.setComposition(words[2]);
    } else if (words.size() == 2 && words[1] == "erase") {
        interface.eraseBackward();
    } else if (words.size() == 2 && words[1] == "done") {
        interface.endEdit();
    } else {
        return "text needs: text type \"TEXT\", text compose \"TEXT\", text erase or text done";
    }
    return std::nullopt;
}

}  // namespace app
