// The driver's script reading: any bytes split into lines and read as commands. Every line reads
// as a command or as an error with a reason; numbers that come out are within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "FuzzCheck.h"
#include "app/PrintableText.h"
#include "app/ScriptCommand.h"
#include "app/ScriptReader.h"

namespace {

// Visitor over the parsed command variant, called through std::visit below. Overloads with an
// empty body accept the command as it is; the others hold the ranges the parser promises.
// std::visit needs a match for every alternative, so a new kind of command needs an overload here
// before this file builds.
struct Check {
    void operator()(const app::command::Nothing&) const {}
    void operator()(const app::command::Error& error) const {
        FUZZ_CHECK(!error.reason.empty(), "an error without a reason");
        // The check runs on the text after printableText, not on the raw reason, which may quote
        // bytes from the input. Going through unsigned char matters where char is signed: a UTF-8
        // byte such as 0xC3 would otherwise be negative and fail the 0x20 test.
        for (const char c : app::printableText(error.reason)) {
            const auto byte = static_cast<unsigned char>(c);
            FUZZ_CHECK(byte >= 0x20 && byte != 0x7f, "a control character left in a reason");
        }
    }
    // isfinite turns down NaN as well as both infinities, which a plain range comparison would
    // need extra care to catch.
    void operator()(const app::command::Set& set) const {
        FUZZ_CHECK(std::isfinite(set.floatValue), "a float setting that is not finite");
    }
    void operator()(const app::command::Load&) const {}
    void operator()(const app::command::Frames& frames) const {
        FUZZ_CHECK(frames.count >= 0 && frames.count <= app::kMaxFramesPerLine,
                   "a frame count out of range");
    }
    void operator()(const app::command::Clock& clock) const {
        FUZZ_CHECK(clock.millisecond >= 0 && clock.millisecond <= 999,
                   "a millisecond out of range");
    }
    void operator()(const app::command::Screen& screen) const {
        FUZZ_CHECK(std::isfinite(screen.height), "a screen height that is not finite");
    }
    void operator()(const app::command::Call& call) const {
        FUZZ_CHECK(!call.className.empty() && !call.operation.empty(), "a call without a target");
    }
    void operator()(const app::command::Tap&) const {}
    void operator()(const app::command::Touch& touch) const {
        FUZZ_CHECK(std::isfinite(touch.x) && std::isfinite(touch.y), "a touch off every screen");
    }
    void operator()(const app::command::RawInput& input) const {
        FUZZ_CHECK(input.finger >= 0 && input.finger <= 9, "a finger out of range");
        FUZZ_CHECK(std::isfinite(input.x) && std::isfinite(input.y), "an input off every screen");
    }
    void operator()(const app::command::TextEdit&) const {}
    void operator()(const app::command::Type&) const {}
    void operator()(const app::command::KeyBack&) const {}
    void operator()(const app::command::Dump&) const {}
};

}  // namespace

// The string is built with an explicit size, so zero bytes reach the reader instead of ending the
// script early. Any result other than Line ends the loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::ScriptReader reader(in);
    std::string line;
    long lines = 0;
    while (reader.next(line) == app::ScriptReader::Result::Line) {
        FUZZ_CHECK(line.size() <= app::ScriptReader::kMaxLineBytes, "a line over the limit");
        // The count goes up before the comparison, so the first line must be number 1 and no line
        // may be skipped or counted twice.
        FUZZ_CHECK(reader.lineNumber() == ++lines, "lines miscounted");
        std::visit(Check{}, app::parseScriptCommand(line));
    }
    return 0;
}
