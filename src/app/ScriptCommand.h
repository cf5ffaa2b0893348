#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/store/SettingsStore.h"

namespace app {

/// The commands of a driver script, each with its arguments read and range-checked. Whether a
/// scene, class or board node exists is for the driver to say when it runs the command.
namespace command {

/// `set KEY int|float|string VALUE`; only the value of `type` is meaningful.
struct Set {
    std::string key;
    engine::StoreType type = engine::StoreType::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};
struct Load {
    int scene = 0;
};
/// `frames N` and `seconds S` both come out as a count of 1/60 s frames.
struct Frames {
    int count = 0;
};
/// `clock MS`; `realClock` for `clock real`.
struct Clock {
    bool realClock = false;
    int millisecond = 0;
};
/// `screen HEIGHT`: the canvas height the run plays at, from now on.
struct Screen {
    float height = 0.0f;
};
struct Call {
    std::string className;
    std::string operation;
    std::string argument;
};
struct Tap {
    int node = 0;
};
struct Touch {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    float x = 0.0f;
    float y = 0.0f;
};
/// `input press|move|release FINGER X Y`, `input back`, `input cancel-all`, `input focus-lost`:
/// a raw player action fed between two frames, as the window feeds them (a recorded session is a
/// script of these).
struct RawInput {
    enum class Action { Press, Move, Release, Back, CancelAll, FocusLost };
    Action action = Action::Press;
    int finger = 0;
    float x = 0.0f;
    float y = 0.0f;
};
/// `text type TEXT`, `text compose TEXT`, `text erase`, `text done`: editing the text field being
/// edited, between frames.
struct TextEdit {
    enum class Action { Type, Compose, Erase, Done };
    Action action = Action::Type;
    std::string text;
};
/// `type TEXT`: text typed into the input field being edited.
struct Type {
    std::string text;
};
struct KeyBack {};
struct Dump {};
/// A blank or comment-only line.
struct Nothing {};
/// The line cannot run; the reason as the script author should read it.
struct Error {
    std::string reason;
};

}  // namespace command

using ScriptCommand =
    std::variant<command::Nothing, command::Error, command::Set, command::Load, command::Frames,
                 command::Clock, command::Screen, command::Call, command::Tap, command::Touch,
                 command::RawInput, command::TextEdit, command::Type, command::KeyBack,
                 command::Dump>;

/// The most frames one `frames` or `seconds` line may run (about 414 days of play).
inline constexpr int kMaxFramesPerLine = 2147483647;
/// Seconds of one driver frame.
inline constexpr double kScriptFrameSeconds = 1.0 / 60.0;

/// Reads one script line. Numbers must be written in full (no "+", no trailing characters) and
/// lie in their range: an integer that does not fit 32 bits, a float beyond the 32-bit range,
/// NaN or infinity is an error, never a value cut to size.
ScriptCommand parseScriptCommand(std::string_view line);

}  // namespace app
