/*
 * Reads one script line into a typed command, or into an Error that holds the reason. The line is
 * first split into words; the first word picks the command, and its parser checks the word count
 * and converts the arguments. The number helpers return nothing for a bad word, which leaves each
 * caller to word its own message. No state is kept between lines, so a command depends on its own
 * line alone.
 */
#include "app/ScriptCommand.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "app/ScriptLine.h"

namespace app {

namespace {

using Words = std::vector<std::string>;

// A whole word as a 32-bit integer in [low, high]; nothing if it is not one or out of range.
std::optional<int> parseInt(const std::string& text, std::int64_t low, std::int64_t high) {
    // The word is read into 64 bits so that a value just outside 32 bits, such as 2147483648,
    // parses and then fails the range check, instead of being cut by the cast. The cast relies on
    // `low` and `high` lying within int.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" leaves ptr short of the
    // end and is refused. An empty word or a leading "+" sets the error.
    if (error != std::errc() || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<int> parseInt(const std::string& text) {
    return parseInt(text, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
}

// A whole word as a finite number.
std::optional<double> parseNumber(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan" as numbers, so finiteness needs its own test. Exponents
    // such as 1e3 are fine.
    if (error != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A whole word as a finite number that a 32-bit float holds without turning into infinity.
std::optional<float> parseFloat(const std::string& text) {
    const std::optional<double> value = parseNumber(text);
    // The limit is tested while the value is still a double: 1e39 is finite there but has no
    // finite float, so it is refused before the cast.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

command::Error fail(std::string reason) {
    return command::Error{std::move(reason)};
}

// Takes exactly four words, so a string value with spaces must be quoted. Only the field that
// matches the type is filled; the others keep their defaults.
ScriptCommand parseSet(const Words& words) {
    if (words.size() != 4) {
        return fail("set needs: set KEY int|float|string VALUE");
    }
    command::Set set;
    set.key = words[1];
    const std::string& type = words[2];
    const std::string& value = words[3];
    if (type == "int") {
        const std::optional<int> number = parseInt(value);
        if (!number) {
            return fail("not a 32-bit integer: " + value);
        }
        set.type = engine::StoreType::Int;
        set.intValue = *number;
    } else if (type == "float") {
        const std::optional<float> number = parseFloat(value);
        if (!number) {
            return fail("not a 32-bit float (a finite number up to about 3.4e38): " + value);
        }
        set.type = engine::StoreType::Float;
        set.floatValue = *number;
    } else if (type == "string") {
        set.type = engine::StoreType::String;
        set.stringValue = value;
    } else {
        return fail("unknown value type: " + type + " (int, float or string)");
    }
    return set;
}

// Rounds a time up to whole frames: 0.5 s is 30 frames, and 0.51 s is 30.6 and so becomes 31.
// Without the slack, a quotient that lands a hair above a whole number would cost one extra frame.
ScriptCommand parseSeconds(const Words& words) {
    constexpr double kMaxSeconds = kMaxFramesPerLine * kScriptFrameSeconds;
    const std::optional<double> seconds = words.size() == 2 ? parseNumber(words[1]) : std::nullopt;
    // Whole frames until that much real time has passed; a hair of slack absorbs the rounding.
    const double frames = seconds ? std::ceil(*seconds / kScriptFrameSeconds - 1e-6) : -1.0;
    // The upper limit is checked on the double, before the cast to int below, which could not hold
    // a larger count.
    if (!seconds || *seconds < 0.0 || frames > kMaxFramesPerLine) {
        return fail("seconds needs a number from 0 to " +
                    std::to_string(static_cast<long>(kMaxSeconds)));
    }
    // For 0 seconds the slack makes the quotient slightly negative and ceil gives a negative zero,
    // so this branch yields a plain 0.
    return command::Frames{frames > 0.0 ? static_cast<int>(frames) : 0};
}

ScriptCommand parseCall(const Words& words) {
    if (words.size() < 2 || words.size() > 3) {
        return fail("call needs: call Class.operation [ARG]");
    }
    const std::string& target = words[1];
    const size_t dot = target.find('.');
    // Both sides of the dot must be non-empty: ".run" and "Board." are refused. The split is at
    // the first dot, so "A.b.c" gives class "A" and operation "b.c".
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size()) {
        return fail("call needs Class.operation, got: " + target);
    }
    // A missing ARG becomes an empty string.
    return command::Call{target.substr(0, dot), target.substr(dot + 1),
                         words.size() == 3 ? words[2] : std::string()};
}

ScriptCommand parseTouch(const Words& words) {
    if (words.size() != 4) {
        return fail("touch needs: touch down|move|up X Y");
    }
    command::Touch touch;
    if (words[1] == "down") {
        touch.phase = command::Touch::Phase::Down;
    } else if (words[1] == "move") {
        touch.phase = command::Touch::Phase::Move;
    } else if (words[1] == "up") {
        touch.phase = command::Touch::Phase::Up;
    } else {
        return fail("touch needs down, move or up, got: " + words[1]);
    }
    // The position has to be finite but is not held to the canvas, so negative coordinates pass.
    const std::optional<float> x = parseFloat(words[2]);
    const std::optional<float> y = parseFloat(words[3]);
    if (!x || !y) {
        return fail("touch needs a position in canvas pixels");
    }
    touch.x = *x;
    touch.y = *y;
    return touch;
}

// Reads back the lines that ReplayRecorder::finger writes, as in "input press 0 120 300.5". The
// two-word forms come first because the five-word check after them would refuse them; their finger
// and position stay 0.
ScriptCommand parseRawInput(const Words& words) {
    using Action = command::RawInput::Action;
    if (words.size() == 2 && words[1] == "back") {
        return command::RawInput{Action::Back};
    }
    if (words.size() == 2 && words[1] == "cancel-all") {
        return command::RawInput{Action::CancelAll};
    }
    if (words.size() == 2 && words[1] == "focus-lost") {
        return command::RawInput{Action::FocusLost};
    }
    const char* usage =
        "input needs: input press|move|release FINGER X Y, input back, input "
        "cancel-all or input focus-lost";
    if (words.size() != 5) {
        return fail(usage);
    }
    command::RawInput input;
    if (words[1] == "press") {
        input.action = Action::Press;
    } else if (words[1] == "move") {
        input.action = Action::Move;
    } else if (words[1] == "release") {
        input.action = Action::Release;
    } else {
        return fail(usage);
    }
    // Fingers are limited to one digit, 0 to 9, so 10 is an error and not a new finger.
    const std::optional<int> finger = parseInt(words[2], 0, 9);
    const std::optional<float> x = parseFloat(words[3]);
    const std::optional<float> y = parseFloat(words[4]);
    if (!finger || !x || !y) {
        return fail("input needs a finger 0 to 9 and a position in canvas pixels");
    }
    input.finger = *finger;
    input.x = *x;
    input.y = *y;
    return input;
}

// The text must be a single word: text type "two words" has three words in all, while the same
// without quotes has four and falls through to the usage message.
ScriptCommand parseTextEdit(const Words& words) {
    using Action = command::TextEdit::Action;
    if (words.size() == 3 && words[1] == "type") {
        return command::TextEdit{Action::Type, words[2]};
    }
    if (words.size() == 3 && words[1] == "compose") {
        return command::TextEdit{Action::Compose, words[2]};
    }
    if (words.size() == 2 && words[1] == "erase") {
        return command::TextEdit{Action::Erase, {}};
    }
    if (words.size() == 2 && words[1] == "done") {
        return command::TextEdit{Action::Done, {}};
    }
    return fail("text needs: text type \"TEXT\", text compose \"TEXT\", text erase or text done");
}

}  // namespace

// Command names match exactly, upper and lower case included. A splitting error is returned before
// the words are looked at, so an unclosed quote is reported as such and not as a wrong argument
// count.
ScriptCommand parseScriptCommand(std::string_view line) {
    const ScriptLine parsed = ScriptLine::parse(line);
    if (parsed.error) {
        return fail(*parsed.error);
    }
    const Words& words = parsed.words;
    // Blank and comment-only lines leave no words, and words[0] below needs at least one.
    if (words.empty()) {
        return command::Nothing{};
    }
    const std::string& name = words[0];
    if (name == "set") {
        return parseSet(words);
    }
    if (name == "load") {
        // Any 32-bit integer passes here, even though the message lists three scenes.
        const std::optional<int> scene = words.size() == 2 ? parseInt(words[1]) : std::nullopt;
        if (!scene) {
            return fail("load needs a scene number: 0 title, 1 battle, 2 tutorial");
        }
        return command::Load{*scene};
    }
    if (name == "frames") {
        // A wrong word count and a bad number both end as an empty optional, so one message serves
        // the two cases. The other one-number commands use the same form.
        const std::optional<int> count =
            words.size() == 2 ? parseInt(words[1], 0, kMaxFramesPerLine) : std::nullopt;
        if (!count) {
            return fail("frames needs a count from 0 to " + std::to_string(kMaxFramesPerLine));
        }
        return command::Frames{*count};
    }
    if (name == "seconds") {
        return parseSeconds(words);
    }
    if (name == "clock") {
        // The word "real" is tested before the number parser, which would refuse it.
        if (words.size() == 2 && words[1] == "real") {
            return command::Clock{true, 0};
        }
        const std::optional<int> ms = words.size() == 2 ? parseInt(words[1], 0, 999) : std::nullopt;
        if (!ms) {
            return fail("clock needs a millisecond 0 to 999, or real");
        }
        return command::Clock{false, *ms};
    }
    if (name == "screen") {
        const std::optional<float> height = words.size() == 2 ? parseFloat(words[1]) : std::nullopt;
        if (!height) {
            return fail("screen needs the screen's height in canvas pixels");
        }
        return command::Screen{*height};
    }
    if (name == "call") {
        return parseCall(words);
    }
    if (name == "tap") {
        const std::optional<int> node = words.size() == 2 ? parseInt(words[1]) : std::nullopt;
        if (!node) {
            return fail("tap needs a board node number");
        }
        return command::Tap{*node};
    }
    if (name == "touch") {
        return parseTouch(words);
    }
    if (name == "input") {
        return parseRawInput(words);
    }
    if (name == "text") {
        return parseTextEdit(words);
    }
    if (name == "type") {
        if (words.size() != 2) {
            return fail("type needs one word of text (in double quotes when it holds spaces)");
        }
        return command::Type{words[1]};
    }
    if (name == "key") {
        if (words.size() != 2 || words[1] != "back") {
            return fail("key knows only: back");
        }
        return command::KeyBack{};
    }
    if (name == "dump") {
        // Extra words are an error rather than ignored, so "dump now" does not run as a dump.
        if (words.size() != 1) {
            return fail("dump takes no arguments");
        }
        return command::Dump{};
    }
    return fail("unknown command: " + name);
}

}  // namespace app
