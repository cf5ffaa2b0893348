#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

namespace app {

/// Opens a driver script for reading. Returns the reason, naming the file, when it cannot be
/// read: missing, a directory, no permission. Pipes and devices are accepted (a script may come
/// from another program); what they deliver is judged line by line.
std::optional<std::string> openScriptFile(const std::filesystem::path& file, std::ifstream& in);

/// Hands out a script's lines one at a time and counts them. A line is never longer than
/// kMaxLineBytes: the reader stops there rather than reading a binary file or an endless device
/// into memory.
class ScriptReader {
public:
    static constexpr std::size_t kMaxLineBytes = 65536;

    enum class Result { Line, End, TooLong, Unreadable };

    explicit ScriptReader(std::istream& in) : in_(in) {}

    /// The next line without its line break; End once the input is used up, TooLong for a
    /// line over the limit (lineNumber() is then that line's number), Unreadable when the input
    /// fails to deliver (readError() says why). A UTF-8 byte-order mark before the first line is
    /// not part of it.
    Result next(std::string& line);

    /// Why the input could not be read, after Unreadable.
    const std::string& readError() const { return readError_; }

    /// The number of the line last handed out, from 1.
    long lineNumber() const { return lineNumber_; }

private:
    std::istream& in_;
    long lineNumber_ = 0;
    std::string readError_;
};

}  // namespace app
