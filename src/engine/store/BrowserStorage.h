#pragma once

#include <string>

namespace engine {

/// Keeps the database files of one folder of the browser build's in-memory file system in the
/// page's persistent storage (the origin's localStorage), so that the store keeps its promise
/// there too: a write that returned survives a reload and a closed tab.
///
/// The page's storage is written synchronously, whole file at a time, each time SQLite syncs a
/// database file at a commit: the stored copy is always a database as it stood after a commit
/// (never a half-written one; the rollback journal stays in memory). A file the page cannot
/// store (storage full or turned off) fails the sync, so the write reports the failure as a
/// full disk would.
class BrowserStorage {
public:
    /// Creates `folder`, puts back the files kept under it, and makes every SQLite database
    /// opened from now on keep itself. Call once, before the first store opens.
    static void install(const std::string& folder);

    /// Whether the page's storage answered when install() ran; false in a private window that
    /// refuses it (the store then lives for the page's life only).
    static bool available();
};

}  // namespace engine
