/*
 * Turns a live session into script text that reproduces it. Actions are queued as they happen and
 * written when the next frame ends, while frames with nothing to report are merely counted. The
 * count is flushed before a new screen, clock or action line, so that the line lands between the
 * same two frames as in the session.
 */
#include "app/ReplayRecorder.h"

#include <ostream>

#include "engine/core/Clock.h"
#include "engine/core/FloatText.h"
#include "engine/store/SettingsStore.h"

namespace app {

/// Tells one millisecond for a whole frame and notes whether the frame asked for it.
class ReplayRecorder::FrameClock final : public engine::Clock {
public:
    // Noting the read lets endFrame leave out the clock line for frames that never looked at the
    // clock; the flag is mutable because this call is const.
    int millisecondOfLocalTime() const override {
        read = true;
        return millisecond;
    }
    int millisecond = 0;
    mutable bool read = false;
};

ReplayRecorder::ReplayRecorder(std::ostream& out, const engine::SettingsStore& store,
                               int firstScene)
    : out_(out), clock_(std::make_shared<FrameClock>()) {
    out_ << "# a session recorded in the window; replay it with: tdgame --headless --script FILE\n";
    for (const engine::StoreEntry& entry : store.entries()) {
        out_ << "set " << quoted(entry.key) << ' ' << engine::storeTypeName(entry.type) << ' ';
        switch (entry.type) {
            case engine::StoreType::Int:
                out_ << entry.intValue;
                break;
            case engine::StoreType::Float:
                out_ << engine::shortestFloatText(entry.floatValue);
                break;
            case engine::StoreType::String:
                out_ << quoted(entry.stringValue);
                break;
        }
        out_ << '\n';
    }
    // The height goes before the load, so that the first scene already opens on the recorded
    // canvas.
    writeScreen();
    out_ << "load " << firstScene << '\n';
}

ReplayRecorder::~ReplayRecorder() {
    finish();
}

std::shared_ptr<engine::Clock> ReplayRecorder::clock() const {
    return clock_;
}

void ReplayRecorder::beginFrame(int millisecond) {
    clock_->millisecond = millisecond;
    clock_->read = false;
}

void ReplayRecorder::writeScreen() {
    const float height = engine::CanvasSpace::current().height();
    if (height != screenWritten_) {
        writeFrames();
        out_ << "screen " << engine::shortestFloatText(height) << '\n';
        screenWritten_ = height;
    }
}

void ReplayRecorder::endFrame() {
    // The frame's lines come before it: the screen's height, the clock it read (actions read
    // none), then what the player did since the last frame.
    writeScreen();
    // clockWritten_ starts at -1, so a first reading of 0 still gets its line. Later frames that
    // read the same millisecond add none.
    if (clock_->read && clock_->millisecond != clockWritten_) {
        writeFrames();
        out_ << "clock " << clock_->millisecond << '\n';
        clockWritten_ = clock_->millisecond;
    }
    if (!actions_.empty()) {
        writeFrames();
        for (const std::string& action : actions_) {
            out_ << action << '\n';
        }
        actions_.clear();
    }
    // After three idle frames the count is 3. A press before the fourth writes "frames 3" and then
    // the press, and the count becomes 1 for the fourth frame itself.
    ++framesPending_;
}

// Actions that came after the last frame are still written, behind the frames that preceded them.
// Both stores are left empty, so the destructor's call after an explicit one adds no lines.
void ReplayRecorder::finish() {
    writeFrames();
    for (const std::string& action : actions_) {
        out_ << action << '\n';
    }
    actions_.clear();
    out_.flush();
}

void ReplayRecorder::writeFrames() {
    if (framesPending_ > 0) {
        out_ << "frames " << framesPending_ << '\n';
        framesPending_ = 0;
    }
}

void ReplayRecorder::finger(const char* action, int finger, engine::Vec2 position) {
    actions_.push_back(std::string("input ") + action + ' ' + std::to_string(finger) + ' ' +
                       engine::shortestFloatText(position.x) + ' ' +
                       engine::shortestFloatText(position.y));
}

void ReplayRecorder::text(const char* action, std::string_view utf8) {
    actions_.push_back(std::string("text ") + action + ' ' + quoted(utf8));
}

void ReplayRecorder::line(std::string scriptLine) {
    actions_.push_back(std::move(scriptLine));
}

// A raw line break would end the script line early, so it is written as a backslash and a letter.
// The word a"b becomes "a\"b", and other bytes, those of UTF-8 text included, pass unchanged.
std::string ReplayRecorder::quoted(std::string_view word) {
    std::string text = "\"";
    for (const char c : word) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else {
            text += c;
        }
    }
    text += '"';
    return text;
}

}  // namespace app
