/*
 * Resolves a per-user folder by trying sources in order, each helper returning nullopt to pass
 * control on: the XDG variable, then HOME, then the user database.
 */
#include "engine/core/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the next source is tried.
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> homeFolder() {
    if (auto home = absoluteVariable("HOME")) {
        return home;
    }
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no suggested size; cast unchecked, that would become a huge
    // allocation.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when no entry matches, leaving found null. pw_dir points into
    // buffer, so the path copies it before buffer is destroyed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> userFolder(UserFolder kind, const std::string& appName) {
    if (appName.empty()) {
        return std::nullopt;
    }
    const bool data = kind == UserFolder::Data;
    if (auto base = absoluteVariable(data ? "XDG_DATA_HOME" : "XDG_CACHE_HOME")) {
        return *base / appName;
    }
    const auto home = homeFolder();
    if (!home) {
        return std::nullopt;
    }
    return data ? *home / ".local" / "share" / appName : *home / ".cache" / appName;
}

}  // namespace engine
