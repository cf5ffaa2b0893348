#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/ScriptCommand.h"

namespace app {

class GameSession;

/// Runs a driver script against a session: one command per line (see the README for the
/// commands). Dumps go to `out`; nothing else is printed.
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = kScriptFrameSeconds;

    HeadlessDriver(GameSession& session, std::ostream& out);

    /// Runs every line. Returns 0, or 2 after writing "line N: reason" to `errors` for the first
    /// line that cannot run or cannot be read (a line over ScriptReader::kMaxLineBytes, a read
    /// error). Control characters in the reason are written as \xNN.
    int run(std::istream& script, std::ostream& errors);

    /// Runs one line; returns the reason when it cannot run.
    std::optional<std::string> runLine(const std::string& line);

    /// The session the lines run against (the bot reads its dumps without the round trip
    /// through text).
    GameSession& session() { return session_; }

private:
    std::optional<std::string> execute(const command::Nothing&);
    std::optional<std::string> execute(const command::Error& error);
    std::optional<std::string> execute(const command::Set& set);
    std::optional<std::string> execute(const command::Load& load);
    std::optional<std::string> execute(const command::Frames& frames);
    std::optional<std::string> execute(const command::Clock& clock);
    std::optional<std::string> execute(const command::Screen& screen);
    std::optional<std::string> execute(const command::Call& call);
    std::optional<std::string> execute(const command::Tap& tap);
    std::optional<std::string> execute(const command::Touch& touch);
    std::optional<std::string> execute(const command::RawInput& raw);
    std::optional<std::string> execute(const command::TextEdit& edit);
    std::optional<std::string> execute(const command::Type& type);
    std::optional<std::string> execute(const command::KeyBack&);
    std::optional<std::string> execute(const command::Dump&);
    void runFrames(int count);

    GameSession& session_;
    std::ostream& out_;
};

}  // namespace app
