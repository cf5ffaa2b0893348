/*
 * Plays a text script against a game session, with no window and no real-time waiting. A line
 * travels from the reader to the parser, and std::visit picks the execute overload for the command
 * it became. An overload acts on the session's engine, input, interface or store, and returns
 * nothing on success or the reason it refused; the first reason ends the run. Some commands run
 * frames themselves, while others only change state and leave it to a later line to run the frame
 * that shows the effect.
 */
#include "app/HeadlessDriver.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <variant>

#include "app/FocusPause.h"
#include "app/GameSession.h"
#include "app/PrintableText.h"
#include "app/ScriptReader.h"
#include "app/StateDump.h"
#include "engine/core/Clock.h"
#include "engine/core/FloatText.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widget.h"
#include "game/dump/BoardProbe.h"

namespace app {

namespace {

// Finds a button-bound operation by name in a component's description.
class OperationFinder final : public engine::FieldVisitor {
public:
    // Keeps a view of the name, not a copy, so the string passed in must outlive the finder.
    explicit OperationFinder(std::string_view name) : name_(name) {}
    void operation(const char* name, const std::function<void(const std::string&)>& op) override {
        // The first operation with the name wins; once found holds a function, later ones of the
        // same name are ignored.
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

// Stops at the first line that fails, so what earlier lines did to the session stays done. An
// empty script ends at once with 0.
int HeadlessDriver::run(std::istream& script, std::ostream& errors) {
    ScriptReader reader(script);
    std::string line;
    while (true) {
        const ScriptReader::Result read = reader.next(line);
        if (read == ScriptReader::Result::End) {
            return 0;
        }
        std::optional<std::string> error;
        if (read == ScriptReader::Result::TooLong) {
            error = "longer than " + std::to_string(ScriptReader::kMaxLineBytes) +
                    " bytes: not a driver script";
        } else if (read == ScriptReader::Result::Unreadable) {
            error = "the script cannot be read: " + reader.readError();
        } else {
            error = runLine(line);
        }
        if (error) {
            // The reason can quote the script's own text, such as a class name, so it is made
            // printable before it reaches the error stream.
            errors << "line " << reader.lineNumber() << ": " << printableText(*error) << '\n';
            return 2;
        }
    }
}

// Passes the same frame length each time, whatever the wall clock says, so a script's game time
// depends on its frame count alone. A count of zero or less runs nothing.
void HeadlessDriver::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        session_.runFrame(kFrameSeconds);
    }
}

// Each type the parsed variant can hold needs an execute overload, or this does not compile. A
// line that cannot be parsed comes back as command::Error and takes the same path as the rest.
std::optional<std::string> HeadlessDriver::runLine(const std::string& line) {
    return std::visit([this](const auto& parsed) { return execute(parsed); },
                      parseScriptCommand(line));
}

std::optional<std::string> HeadlessDriver::execute(const command::Nothing&) {
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::Error& error) {
    return error.reason;
}

// The type decides which one of the three value fields is read. No frame runs here.
std::optional<std::string> HeadlessDriver::execute(const command::Set& set) {
    engine::SettingsStore& store = session_.store();
    switch (set.type) {
        case engine::StoreType::Int:
            store.setInt(set.key, set.intValue);
            break;
        case engine::StoreType::Float:
            store.setFloat(set.key, set.floatValue);
            break;
        case engine::StoreType::String:
            store.setString(set.key, set.stringValue);
            break;
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::Load& load) {
    engine::Engine& engine = session_.engine();
    // Checked before loading, so a wrong number is reported as the script's error and the current
    // scene stays loaded.
    if (!engine.isRegistered(load.scene)) {
        return "load needs a scene number: 0 title, 1 battle, 2 tutorial";
    }
    engine.loadSceneNow(load.scene);
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::Frames& frames) {
    runFrames(frames.count);
    return std::nullopt;
}

// Swaps only the engine's clock. The length of a frame does not follow it: runFrames passes
// kFrameSeconds with either clock.
std::optional<std::string> HeadlessDriver::execute(const command::Clock& clock) {
    if (clock.realClock) {
        session_.engine().setClock(std::make_shared<engine::SystemClock>());
    } else {
        session_.engine().setClock(std::make_shared<engine::FixedClock>(clock.millisecond));
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::Screen& screen) {
    const engine::CanvasSpace& canvas = engine::CanvasSpace::current();
    // Both limits are themselves allowed heights. The canvas is reached through static functions
    // rather than through the session.
    if (screen.height < canvas.minHeight() || screen.height > canvas.maxHeight()) {
        return "screen needs a height from " + engine::shortestFloatText(canvas.minHeight()) +
               " to " + engine::shortestFloatText(canvas.maxHeight());
    }
    engine::CanvasSpace::setHeight(screen.height);
    return std::nullopt;
}

// Only the first component of the class, in scene order, is considered. If that one lacks the
// operation the line fails, even when a later component of the same class exists.
std::optional<std::string> HeadlessDriver::execute(const command::Call& call) {
    engine::Engine& engine = session_.engine();
    if (!engine.hasScene()) {
        return "no scene is loaded";
    }
    for (const auto& object : engine.scene().objects()) {
        for (const auto& component : object->components()) {
            if (call.className != component->className()) {
                continue;
            }
            // Describing the component hands its operations to the finder, which copies the
            // matching one, so it can be called after describe has returned.
            OperationFinder finder(call.operation);
            component->describe(finder);
            if (!finder.found) {
                return call.className + " has no operation " + call.operation;
            }
            // An argument the operation cannot take is the line's fault, not the game's.
            std::optional<std::string> refused;
            // The catch sits inside guarded, so a refused argument is turned into the line's
            // reason before guarded could see the exception. Other exceptions pass through to
            // guarded.
            engine.runOperation([&] {
                engine::Scene::guarded(*component, call.operation.c_str(), [&] {
                    try {
                        finder.found(call.argument);
                    } catch (const std::invalid_argument& error) {
                        refused = error.what();
                    }
                });
            });
            // Leaves both loops straight after the call, as the operation may have changed the
            // lists being walked.
            return refused;
        }
    }
    return "no live component of class " + call.className;
}

// Checks the node before touching anything, so a refused tap sends no input and runs no frame. A
// successful one takes two frames.
std::optional<std::string> HeadlessDriver::execute(const command::Tap& tap) {
    engine::Engine& engine = session_.engine();
    if (!engine.hasScene()) {
        return "no scene is loaded";
    }
    const std::optional<engine::Vec2> position =
        game::boardNodeScreenPosition(engine.scene(), tap.node);
    if (!position) {
        return "no board node " + std::to_string(tap.node) + " in this scene";
    }
    // A finger can only reach a node the player can see and touch.
    const std::string where = "board node " + std::to_string(tap.node) + " at (" +
                              std::to_string(std::lround(position->x)) + ", " +
                              std::to_string(std::lround(position->y)) + ")";
    const engine::CanvasSpace& screen = engine::CanvasSpace::current();
    // The left and top edges count as on the screen, the right and bottom ones do not: on a canvas
    // 1080 wide, x = 1080 is already off. The test uses the exact position and the message a
    // rounded one, so x = -0.4 is refused but printed as 0.
    if (position->x < 0.0f || position->y < 0.0f || position->x >= screen.width() ||
        position->y >= screen.height()) {
        return where + " is off the screen";
    }
    if (const engine::UiHit hit = engine::topmostAt(engine.scene(), *position); hit.widget) {
        return where + " is under " + hit.widget->object().name() + ", which takes the touch";
    }
    // Press and release get a frame each, so the game sees the finger down in one and lifted in
    // the next. The release reuses the first position, even if the node moved in between.
    session_.input().pressFinger(0, *position);
    runFrames(1);
    session_.input().releaseFinger(0, *position);
    runFrames(1);
    return std::nullopt;
}

// Finger 0 at a raw canvas position, without the checks of a tap, so it can also reach the
// interface. Each phase runs one frame: a drag with three moves takes five lines and five frames.
std::optional<std::string> HeadlessDriver::execute(const command::Touch& touch) {
    const engine::Vec2 position(touch.x, touch.y);
    engine::Input& input = session_.input();
    switch (touch.phase) {
        case command::Touch::Phase::Down:
            input.pressFinger(0, position);
            break;
        case command::Touch::Phase::Move:
            input.moveFinger(0, position);
            break;
        case command::Touch::Phase::Up:
            input.releaseFinger(0, position);
            break;
    }
    runFrames(1);
    return std::nullopt;
}

// Runs no frame, so several events, also from different fingers, can be put into the same frame
// before a later line runs it.
std::optional<std::string> HeadlessDriver::execute(const command::RawInput& raw) {
    engine::Input& input = session_.input();
    const engine::Vec2 position(raw.x, raw.y);
    switch (raw.action) {
        case command::RawInput::Action::Press:
            input.pressFinger(raw.finger, position);
            break;
        case command::RawInput::Action::Move:
            input.moveFinger(raw.finger, position);
            break;
        case command::RawInput::Action::Release:
            input.releaseFinger(raw.finger, position);
            break;
        case command::RawInput::Action::Back:
            input.pressBackKey();
            break;
        case command::RawInput::Action::CancelAll:
            input.cancelAllFingers();
            break;
        case command::RawInput::Action::FocusLost:
            // Goes straight to the engine and takes effect at once, not through the input like the
            // other actions.
            pauseForFocusLoss(session_.engine());
            break;
    }
    return std::nullopt;
}

// Passes the edit on without asking whether a field is being edited, and runs no frame; the type
// command does both.
std::optional<std::string> HeadlessDriver::execute(const command::TextEdit& edit) {
    engine::UiEventSystem& interface = session_.uiEvents();
    switch (edit.action) {
        case command::TextEdit::Action::Type:
            interface.typeText(edit.text);
            break;
        case command::TextEdit::Action::Compose:
            interface.setComposition(edit.text);
            break;
        case command::TextEdit::Action::Erase:
            interface.eraseBackward();
            break;
        case command::TextEdit::Action::Done:
            interface.endEdit();
            break;
    }
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::Type& type) {
    // Refused here so that a script whose tap missed the field stops with a reason instead of
    // carrying on without its text.
    if (!session_.uiEvents().wantsTextInput()) {
        return "type: no text field is being edited (tap one first)";
    }
    session_.uiEvents().typeText(type.text);
    runFrames(1);
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::KeyBack&) {
    session_.input().pressBackKey();
    runFrames(1);
    return std::nullopt;
}

std::optional<std::string> HeadlessDriver::execute(const command::Dump&) {
    // An indent of -1 keeps the whole dump on one line, so a reader can take it line by line. Text
    // that is not valid UTF-8 gets replacement characters; the library's default would throw.
    out_ << dumpState(session_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
         << '\n';
    // A program reading the dumps through a pipe gets this one before the next script line runs.
    out_.flush();
    return std::nullopt;
}

}  // namespace app
