#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

/// The files the game keeps between runs, which nothing it writes on request may replace: the
/// settings store in use and the default one, the leaderboards beside each, and their SQLite
/// companions.
class KeptFiles {
public:
    KeptFiles() = default;

    /// The kept files of a run over `store` (nothing: an in-memory store), and the default ones.
    static KeptFiles of(const std::optional<std::filesystem::path>& store);

    /// Adds `file` and its "-wal", "-shm" and "-journal" companions, named `what` in refusals.
    void add(const std::filesystem::path& file, const std::string& what);

    /// Why `target` may not be written: it is a kept file, by the same path, through symbolic
    /// links, or as a hard link of one. Nothing when it may.
    std::optional<std::string> refusal(const std::filesystem::path& target) const;

private:
    std::vector<std::pair<std::filesystem::path, std::string>> files_;
};

/// A file the game writes on request (a screenshot, a recording, a sound). Everything goes into a
/// temporary file beside the target, which replaces the target only when commit() finds it whole,
/// so a failed or interrupted write leaves the old file as it was. A target that is a kept file
/// is refused before anything is written.
class OutputFile {
public:
    OutputFile(std::filesystem::path target, const KeptFiles& kept);
    ~OutputFile();  // an uncommitted temporary file is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    /// Why the file cannot be written; nothing while it can.
    const std::optional<std::string>& error() const { return error_; }

    /// Where the bytes go (a stream in a failed state once error() is set).
    std::ostream& stream() { return stream_; }

    /// Puts the written bytes on disk and in the target's place. Returns the reason when it
    /// cannot; the target is then untouched.
    std::optional<std::string> commit();

private:
    std::optional<std::string> fail(const std::string& reason);

    std::filesystem::path target_;
    std::string temporary_;
    std::ofstream stream_;
    std::optional<std::string> error_;
    bool committed_ = false;
};

/// Writes `bytes` to `target` through an OutputFile; the reason when it cannot.
std::optional<std::string> writeOutputFile(const std::filesystem::path& target,
                                           std::string_view bytes, const KeptFiles& kept);

}  // namespace app
