/*
 * Writes a file by filling a temporary one beside it and renaming that over the target. The
 * constructor checks the target against the kept files and makes the temporary file, the caller
 * writes to the stream, and commit syncs and renames. The first error is stored and the stream put
 * in a failed state, so a caller may write on without checking and still get the reason from
 * commit.
 */
#include "app/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/store/SettingsStore.h"
#include "game/state/EngineSetup.h"
#include "platform/LocalGameServices.h"

namespace app {

namespace fs = std::filesystem;

KeptFiles KeptFiles::of(const std::optional<fs::path>& store) {
    KeptFiles kept;
    const fs::path dataFolder = game::engineDefinition().dataFolder;
    const std::optional<fs::path> playersStore =
        dataFolder.empty() ? std::nullopt
                           : std::optional(engine::SettingsStore::fileIn(dataFolder));
    // Either entry can be missing, and both can name the same file; listing it twice does no harm.
    for (const std::optional<fs::path>& file : {store, playersStore}) {
        if (file && !file->empty()) {
            kept.add(*file, "the settings store");
            kept.add(platform::LocalGameServices::besideStore(*file), "the leaderboards file");
        }
    }
    return kept;
}

void KeptFiles::add(const fs::path& file, const std::string& what) {
    files_.emplace_back(file, what);
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        // Appended to the full name, not swapped for the extension: "a.db" gives "a.db-wal". They
        // are listed whether or not they exist yet.
        files_.emplace_back(file.string() + companion, what);
    }
}

// Comparing resolved paths also works for a kept file that does not exist yet. Comparing the files
// themselves finds hard links, whose paths differ.
std::optional<std::string> KeptFiles::refusal(const fs::path& target) const {
    std::error_code error;
    // Symbolic links anywhere on the way resolve to where the bytes would land.
    const fs::path landing = fs::weakly_canonical(fs::absolute(target, error), error);
    for (const auto& [file, what] : files_) {
        std::error_code ignored;
        const fs::path kept = fs::weakly_canonical(fs::absolute(file, ignored), ignored);
        // Two paths that both failed to resolve would be empty and equal, so an empty one never
        // counts as a match here.
        const bool same = (!landing.empty() && landing == kept) ||
                          (fs::exists(target, ignored) && fs::exists(file, ignored) &&
                           fs::equivalent(target, file, ignored));
        if (same) {
            return "refusing to write " + target.string() + ": it is " + what + " (" +
                   file.string() + ")";
        }
    }
    return std::nullopt;
}

OutputFile::OutputFile(fs::path target, const KeptFiles& kept) : target_(std::move(target)) {
    // Set first, so that every early return below leaves a stream that takes no bytes.
    stream_.setstate(std::ios::badbit);
    if (auto refused = kept.refusal(target_)) {
        error_ = std::move(refused);
        return;
    }
    if (target_.filename().empty()) {
        error_ = "cannot write " + target_.string() + ": no file name";
        return;
    }
    // A name of our own beside the target, made anew (never an existing file or link).
    temporary_ = target_.string() + ".XXXXXX";
    // mkstemp writes the chosen name over the X's in place. The file lies in the target's folder
    // because rename cannot move between file systems.
    const int fd = mkstemp(temporary_.data());
    if (fd < 0) {
        const int reason = errno;
        // Forgets the name, so the destructor has nothing to remove.
        temporary_.clear();
        fail(std::strerror(reason));
        return;
    }
    // mkstemp makes the file private; the output is as readable as any file the user makes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask can only be read by setting it, hence the two calls above. With a mask of 022 the
    // mode becomes 0666 & ~022 = 0644.
    const bool opened = ::fchmod(fd, 0666 & ~mask) == 0;
    ::close(fd);
    if (!opened) {
        fail(std::strerror(errno));
        return;
    }
    stream_.clear();
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
    if (!stream_) {
        fail("cannot open a temporary file beside it");
    }
}

// Also cleans up after a commit that failed, since committed_ is set only once the rename is done.
OutputFile::~OutputFile() {
    if (!committed_ && !temporary_.empty()) {
        stream_.close();
        ::unlink(temporary_.c_str());
    }
}

std::optional<std::string> OutputFile::fail(const std::string& reason) {
    error_ = "cannot write " + target_.string() + ": " + reason;
    stream_.setstate(std::ios::badbit);
    return error_;
}

std::optional<std::string> OutputFile::commit() {
    if (error_) {
        return error_;
    }
    // Bytes can still sit in the buffer, so a full disk may show only at the flush or the close;
    // both results are checked.
    stream_.flush();
    const bool written = static_cast<bool>(stream_);
    stream_.close();
    if (!written || stream_.fail()) {
        return fail("the disk refused the bytes");
    }
    // The stream gives no descriptor to sync, so the file is opened again by name. Syncing before
    // the rename keeps a crash from leaving the target's name on bytes that never reached the
    // disk.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int reason = errno;
        if (fd >= 0) {
            ::close(fd);
        }
        return fail(std::strerror(reason));
    }
    ::close(fd);
    // On POSIX the rename swaps the file in one step: others see the old content or the new, never
    // a part.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return fail(std::strerror(errno));
    }
    committed_ = true;
    return std::nullopt;
}

std::optional<std::string> writeOutputFile(const fs::path& target, std::string_view bytes,
                                           const KeptFiles& kept) {
    // Needs no check in between: after an error the write does nothing and commit returns the
    // stored reason.
    OutputFile file(target, kept);
    file.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.commit();
}

}  // namespace app
