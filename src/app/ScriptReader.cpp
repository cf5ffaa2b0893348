/*
 * Opens a script file with a readable reason on failure, then hands it out line by line. Bytes
 * come straight from the stream's buffer, which lets the reader cap a line's length and tell the
 * end of the file from a failed read.
 */
#include "app/ScriptReader.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>

namespace app {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::optional<std::string> openScriptFile(const std::filesystem::path& file, std::ifstream& in) {
    const std::string name = "cannot read script \"" + file.string() + "\": ";
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) {
        return name + error.message();
    }
    // Some systems let a directory be opened as a file and fail only on reading, so it is refused
    // here.
    if (std::filesystem::is_directory(status)) {
        return name + "it is a directory";
    }
    // Cleared so that an older error is not reported as the reason for this one.
    errno = 0;
    in.open(file, std::ios::binary);
    if (!in) {
        return name + (errno != 0 ? std::strerror(errno) : "cannot be opened");
    }
    return std::nullopt;
}

ScriptReader::Result ScriptReader::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    errno = 0;
    // A file stream reports a failing read (an I/O error, memory it may not read) by throwing.
    try {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            return Result::End;
        }
        ++lineNumber_;
        while (c != std::char_traits<char>::eof() && c != '\n') {
            // A line of exactly kMaxLineBytes passes; one more byte before the line break is too
            // many.
            if (line.size() == kMaxLineBytes) {
                return Result::TooLong;
            }
            line.push_back(static_cast<char>(c));
            c = buffer->sbumpc();
        }
    } catch (const std::exception& error) {
        if (lineNumber_ == 0) {
            lineNumber_ = 1;
        }
        // The system's reason reads better than the stream's own wording around it.
        readError_ = errno != 0 ? std::strerror(errno) : error.what();
        return Result::Unreadable;
    }
    // Editors may put this mark before the first line, where it would become part of the command
    // name.
    if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) {
        line.erase(0, kByteOrderMark.size());
    }
    return Result::Line;
}

}  // namespace app
