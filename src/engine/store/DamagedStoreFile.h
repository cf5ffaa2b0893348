#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Renames a damaged store file to "<file>.corrupt-<timestamp>", adding "-1", "-2", ... if that
/// name (or the name of one of its companions) is taken, and moves its "-wal", "-shm" and
/// "-journal" companions along so a fresh store at `file` cannot pick up their stale pages.
/// Never replaces an existing file. Returns the new path of the damaged file; throws
/// std::runtime_error naming both paths if the rename fails.
std::filesystem::path moveDamagedStoreAside(const std::filesystem::path& file,
                                            std::string_view timestamp);

/// The companions ("-wal", "-shm", "-journal") of `file` that exist now.
std::vector<std::filesystem::path> existingStoreCompanions(const std::filesystem::path& file);

/// Removes the companions of `file` that are not in `keep`: the empty log and shared-memory
/// files SQLite makes while looking at a file, which hold nothing of the damaged store.
void removeCompanionsExcept(const std::filesystem::path& file,
                            const std::vector<std::filesystem::path>& keep);

/// The local time now as "YYYYMMDD-HHMMSS".
std::string storeTimestampNow();

}  // namespace engine
