/*
 * Registers a thin SQLite file system that forwards file operations to the default one and, for
 * one folder, also tells the script side when a main database was synced or a file deleted.
 * Installing asks for the folder's restore and then makes the layer the default, so it has to run
 * before the first database is opened. Each open file is a small header with the base file right
 * behind it.
 */
#include "engine/store/BrowserStorage.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <cstring>
#include <string>

// In BrowserStorage.js.
extern "C" int td_storage_restore(const char* folder);
extern "C" int td_storage_keep(const char* path);
extern "C" void td_storage_forget(const char* path);

namespace {

std::string gFolder;
bool gAvailable = false;
sqlite3_vfs* gBase = nullptr;
sqlite3_vfs gKeeping;

// The character after the folder must be a slash: with "/data", "/data/a.db" is kept while
// "/data2/a.db" is not. SQLite passes a null name for temporary files.
bool isKept(const char* path) {
    return gAvailable && path != nullptr &&
           std::strncmp(path, gFolder.c_str(), gFolder.size()) == 0 && path[gFolder.size()] == '/';
}

// A file opened through the keeping file system: the file of the base one follows it.
struct alignas(8) KeptFile {
    // Has to stay the first member, so that SQLite's pointer to it can be cast to the whole
    // KeptFile.
    sqlite3_file file;
    const char* path;  // SQLite keeps a main database's name alive until it closes it
    bool mainDatabase;

    // The alignment pads the size to a multiple of 8, so the base file behind it starts aligned
    // too.
    sqlite3_file* base() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

KeptFile* kept(sqlite3_file* file) {
    return reinterpret_cast<KeptFile*>(file);
}

int keptClose(sqlite3_file* file) {
    return kept(file)->base()->pMethods->xClose(kept(file)->base());
}
int keptRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return kept(file)->base()->pMethods->xRead(kept(file)->base(), out, amount, offset);
}
int keptWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    return kept(file)->base()->pMethods->xWrite(kept(file)->base(), data, amount, offset);
}
int keptTruncate(sqlite3_file* file, sqlite3_int64 size) {
    return kept(file)->base()->pMethods->xTruncate(kept(file)->base(), size);
}
int keptSync(sqlite3_file* file, int flags) {
    KeptFile* self = kept(file);
    const int rc = self->base()->pMethods->xSync(self->base(), flags);
    if (rc != SQLITE_OK || !self->mainDatabase || !isKept(self->path)) {
        return rc;
    }
    // Runs after the base sync, so the written data has reached the base file. Zero becomes a sync
    // error, which makes SQLite fail the commit. With synchronous off SQLite does not sync, and
    // nothing is handed over.
    return td_storage_keep(self->path) != 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}
int keptFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return kept(file)->base()->pMethods->xFileSize(kept(file)->base(), size);
}
int keptLock(sqlite3_file* file, int level) {
    return kept(file)->base()->pMethods->xLock(kept(file)->base(), level);
}
int keptUnlock(sqlite3_file* file, int level) {
    return kept(file)->base()->pMethods->xUnlock(kept(file)->base(), level);
}
int keptCheckReservedLock(sqlite3_file* file, int* out) {
    return kept(file)->base()->pMethods->xCheckReservedLock(kept(file)->base(), out);
}
int keptFileControl(sqlite3_file* file, int op, void* arg) {
    return kept(file)->base()->pMethods->xFileControl(kept(file)->base(), op, arg);
}
int keptSectorSize(sqlite3_file* file) {
    return kept(file)->base()->pMethods->xSectorSize(kept(file)->base());
}
int keptDeviceCharacteristics(sqlite3_file* file) {
    return kept(file)->base()->pMethods->xDeviceCharacteristics(kept(file)->base());
}

// Version 1: no shared memory and no memory mapping, so every database keeps a rollback journal
// (write-ahead logs need shared memory) and every write goes through keptWrite.
const sqlite3_io_methods kKeptMethods = {
    1,
    keptClose,
    keptRead,
    keptWrite,
    keptTruncate,
    keptSync,
    keptFileSize,
    keptLock,
    keptUnlock,
    keptCheckReservedLock,
    keptFileControl,
    keptSectorSize,
    keptDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int keptOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    KeptFile* self = kept(file);
    self->path = name;
    self->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = gBase->xOpen(gBase, name, self->base(), flags, outFlags);
    // SQLite calls xClose even after a failed open when the methods are set, so they are set
    // exactly when the base file has methods to forward to.
    self->file.pMethods = self->base()->pMethods != nullptr ? &kKeptMethods : nullptr;
    return rc;
}

int keptDelete(sqlite3_vfs*, const char* name, int syncDirectory) {
    const int rc = gBase->xDelete(gBase, name, syncDirectory);
    if (rc == SQLITE_OK && isKept(name)) {
        td_storage_forget(name);
    }
    return rc;
}

int keptAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gBase->xAccess(gBase, name, flags, out);
}

int keptFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gBase->xFullPathname(gBase, name, size, out);
}

}  // namespace

namespace engine {

void BrowserStorage::install(const std::string& folder) {
    // A second call changes nothing, even with another folder.
    if (gBase != nullptr) {
        return;
    }
    gFolder = folder;
    gAvailable = td_storage_restore(folder.c_str()) != 0;
    gBase = sqlite3_vfs_find(nullptr);
    // The copy keeps the base's limits and the functions not replaced below.
    gKeeping = *gBase;
    gKeeping.zName = "tdgame-kept";
    // SQLite allocates this many bytes for an open file, so it must hold the header and the base
    // file.
    gKeeping.szOsFile = static_cast<int>(sizeof(KeptFile)) + gBase->szOsFile;
    gKeeping.pNext = nullptr;
    gKeeping.xOpen = keptOpen;
    gKeeping.xDelete = keptDelete;
    gKeeping.xAccess = keptAccess;
    gKeeping.xFullPathname = keptFullPathname;
    // The 1 makes it the default, used when a database is opened without naming a file system.
    // SQLite keeps the pointer, so gKeeping must outlive every connection.
    sqlite3_vfs_register(&gKeeping, 1);
}

bool BrowserStorage::available() {
    return gAvailable;
}

}  // namespace engine
