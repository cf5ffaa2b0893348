#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What happened during play, by channel ("log", and whatever the game adds such as "sounds" or
/// "alerts"), kept until someone drains it. The headless dump reads it; nothing depends on it.
class Journal {
public:
    using Entry = std::vector<std::string>;

    static void record(std::string_view channel, Entry entry);
    /// Everything recorded on `channel` since the last drain, oldest first.
    static std::vector<Entry> drain(std::string_view channel);
    static void clear();
    /// When set, log lines are also written to standard error (window mode).
    static void setEchoLog(bool echo);
};

/// A diagnostic log line.
void log(std::string line);

}  // namespace engine
