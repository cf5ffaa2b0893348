#pragma once

#include <vector>

#include "engine/store/SettingsStore.h"
#include "engine/store/SqliteConnection.h"

namespace engine {

/// Reads, row by row, every entry of the settings table that still reads cleanly from a file
/// that may be damaged. A row that does not decode is skipped; a damaged page loses only the
/// rows on it, the scan goes on past it. Keys and strings come back as valid UTF-8. Returns
/// nothing when there is no readable settings table; never throws for damage.
std::vector<StoreEntry> salvageEntries(SqliteConnection& connection);

}  // namespace engine
