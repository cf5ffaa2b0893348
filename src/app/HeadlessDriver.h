#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

class GameSession;

/// Runs a driver script against a session: one command per line (see the README for the
/// commands). Dumps go to `out`; nothing else is printed.
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessDriver(GameSession& session, std::ostream& out);

    /// Runs every line. Returns 0, or 2 after writing "line N: reason" to `errors` for the first
    /// line that cannot run.
    int run(std::istream& script, std::ostream& errors);

    /// Runs one line; returns the reason when it cannot run.
    std::optional<std::string> runLine(const std::string& line);

private:
    using Words = std::vector<std::string>;

    std::optional<std::string> set(const Words& words);
    std::optional<std::string> call(const Words& words);
    std::optional<std::string> tap(const Words& words);
    std::optional<std::string> touch(const Words& words);
    std::optional<std::string> input(const Words& words);
    std::optional<std::string> text(const Words& words);
    void runFrames(long count);

    GameSession& session_;
    std::ostream& out_;
};

}  // namespace app
