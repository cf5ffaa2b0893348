#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Clips kept on disk between runs, one file per clip, named by a key that stands for everything
/// the clip is made from (the maker hashes its inputs and its own version into it). A file that
/// is missing, cut short, of another key or format, or whose samples fail their checksum reads as
/// absent, and storing the clip again replaces it. Files are written whole and then renamed into
/// place, so a reader never sees half a file. Safe to use from any thread.
class ClipCache {
public:
    explicit ClipCache(std::filesystem::path folder);

    /// The clip stored under `key`, named `name`, or none.
    std::shared_ptr<AudioClip> load(uint64_t key, const std::string& name) const;
    /// Stores `clip` under `key`; false when it could not be written (the cache is then simply
    /// not used for it).
    bool store(uint64_t key, const AudioClip& clip) const;

    std::filesystem::path fileFor(uint64_t key) const;
    const std::filesystem::path& folder() const { return folder_; }

    /// A 64-bit FNV-1a hash of `bytes` continuing from `hash`, for building keys.
    static uint64_t hash(const std::string& bytes, uint64_t hash = 0xcbf29ce484222325ull);

private:
    std::filesystem::path folder_;
};

}  // namespace engine
