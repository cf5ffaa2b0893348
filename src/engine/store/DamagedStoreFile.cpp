/*
 * Moves a damaged store file out of the way under a free name, together with the files SQLite
 * keeps beside it, and lists or deletes those companions. moveDamagedStoreAside looks for a name
 * that is free for the store and its companions, then renames the store first and the existing
 * companions after it. A caller takes existingStoreCompanions before SQLite opens the file and
 * later passes that list to removeCompanionsExcept, so that only files which appeared in between
 * are deleted. Nothing is remembered between calls.
 */
#include "engine/store/DamagedStoreFile.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};
constexpr int kMaxCounter = 10000;

// Appends to the file name itself, with no path separator: "settings.db" and "-wal" give
// "settings.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Looks at the path without following a symbolic link, so a dangling link counts as taken. A
// status that cannot be read counts as taken too, since only a definite not_found makes a name
// free.
bool pathIsTaken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() !=
           std::filesystem::file_type::not_found;
}

// Returns 0 or the errno of the failure; EEXIST if `to` is taken.
int renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __linux__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // These three codes mean the flag is not supported here, so the fallback below is tried; any
    // other code, EEXIST included, is the real outcome.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return errno;
    }
#endif
    // File systems without an atomic no-replace rename: check first, accepting the small race.
    if (pathIsTaken(to)) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The companion names must be free as well, because the companions are moved only after the store
// and cannot choose another name by then.
bool nameIsFree(const std::filesystem::path& aside) {
    if (pathIsTaken(aside)) {
        return false;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        if (pathIsTaken(withSuffix(aside, suffix))) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void throwMoveFailed(const std::filesystem::path& from,
                                  const std::filesystem::path& to, int error) {
    throw std::runtime_error("cannot move the damaged settings store \"" + from.string() +
                             "\" aside to \"" + to.string() + "\": " + std::strerror(error));
}

}  // namespace

std::filesystem::path moveDamagedStoreAside(const std::filesystem::path& file,
                                            std::string_view timestamp) {
    const std::filesystem::path base = withSuffix(file, ".corrupt-" + std::string(timestamp));
    for (int counter = 0; counter <= kMaxCounter; ++counter) {
        // Counter 0 gives "settings.db.corrupt-T" for a timestamp T, counter 1 gives
        // "settings.db.corrupt-T-1", and so on up to "-10000".
        const std::filesystem::path aside =
            counter == 0 ? base
                         : withSuffix(base, std::string("-").append(std::to_string(counter)));
        if (!nameIsFree(aside)) {
            continue;
        }
        const int error = renameWithoutReplacing(file, aside);
        if (error == EEXIST) {
            continue;  // taken between the check and the rename
        }
        if (error != 0) {
            throwMoveFailed(file, aside, error);
        }
        for (std::string_view suffix : kCompanionSuffixes) {
            const std::filesystem::path companion = withSuffix(file, suffix);
            if (!pathIsTaken(companion)) {
                continue;
            }
            const std::filesystem::path companionAside = withSuffix(aside, suffix);
            // Any error ends the move here, even EEXIST: the store already has its new name, so
            // the loop cannot try the next counter.
            if (const int companionError = renameWithoutReplacing(companion, companionAside)) {
                throwMoveFailed(companion, companionAside, companionError);
            }
        }
        return aside;
    }
    throw std::runtime_error("cannot move the damaged settings store \"" + file.string() +
                             "\" aside: every name \"" + base.string() + "-N\" is taken");
}

std::vector<std::filesystem::path> existingStoreCompanions(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    for (std::string_view suffix : kCompanionSuffixes) {
        std::filesystem::path companion = withSuffix(file, suffix);
        if (pathIsTaken(companion)) {
            found.push_back(std::move(companion));
        }
    }
    return found;
}

void removeCompanionsExcept(const std::filesystem::path& file,
                            const std::vector<std::filesystem::path>& keep) {
    for (const std::filesystem::path& companion : existingStoreCompanions(file)) {
        // Paths are compared as written, so `keep` has to be built from the same spelling of
        // `file`.
        if (std::find(keep.begin(), keep.end(), companion) == keep.end()) {
            std::error_code ignored;  // one left behind is harmless: a new store resets it
            std::filesystem::remove(companion, ignored);
        }
    }
}

std::string storeTimestampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The text takes 8 + 1 + 6 = 15 characters and a terminator, well within the buffer.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace engine
