/*
 * Wraps SQLite's "unix" file system in a second one that can pretend the disk is full. Opening a
 * file through the wrapper places a small header object in front of the real file's state, and
 * SQLite then calls the method table here, which forwards each call to the real file. Write is the
 * one method that consults the shared flag before forwarding. The FullDisk constructor resets the
 * flag and the counter and makes the wrapper the default, and the destructor gives that role back
 * to the real file system.
 */
#include "Engine/Prefs/FullDisk.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Engine::Testing {
namespace {

// Both are shared by the whole process, as SQLite's callbacks get no FullDisk pointer. Two
// FullDisk objects alive at once would therefore share one state.
std::atomic<bool> full{false};
std::atomic<int> refused{0};

// Our file object; the real one's state follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite holds a pointer to this base, and Of casts it straight
    // back to File.
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real(); }

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    if (full.load()) {
        // Growth is judged by the end of the write: in a 4096-byte file, 4096 bytes at offset 0
        // pass, while the same amount at offset 4096 would end at 8192 and is refused. If the size
        // cannot be read, the write is refused and counted too.
        sqlite3_int64 size = 0;
        if (Real(file)->pMethods->xFileSize(Real(file), &size) != SQLITE_OK || offset + amount > size) {
            ++refused;
            return SQLITE_FULL;
        }
    }
    return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
}

int Close(sqlite3_file* file) { return Real(file)->pMethods->xClose(Real(file)); }
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) { return Real(file)->pMethods->xTruncate(Real(file), size); }
int Sync(sqlite3_file* file, int flags) { return Real(file)->pMethods->xSync(Real(file), flags); }
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Real(file)->pMethods->xFileSize(Real(file), size); }
int Lock(sqlite3_file* file, int level) { return Real(file)->pMethods->xLock(Real(file), level); }
int Unlock(sqlite3_file* file, int level) { return Real(file)->pMethods->xUnlock(Real(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) { return Real(file)->pMethods->xCheckReservedLock(Real(file), out); }
int FileControl(sqlite3_file* file, int op, void* arg) { return Real(file)->pMethods->xFileControl(Real(file), op, arg); }
int SectorSize(sqlite3_file* file) { return Real(file)->pMethods->xSectorSize(Real(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return Real(file)->pMethods->xDeviceCharacteristics(Real(file)); }
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { Real(file)->pMethods->xShmBarrier(Real(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// The initialiser is positional, so the entries must keep the order of SQLite's struct. Version 3
// is what tells SQLite that the shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {
    3,        Close,   Read,    Write,  Truncate,  Sync,       FileSize, Lock,     Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
    Fetch,    Unfetch,
};

sqlite3_vfs* RealVfs() {
    // Looked up by name, not as the default: while a FullDisk exists the default is the wrapper,
    // which would then forward to itself.
    static sqlite3_vfs* real = sqlite3_vfs_find("unix");
    return real;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = Of(file);
    // SQLite does not promise cleared memory here, so the pointer is emptied before the real open
    // can fail.
    ours->base.pMethods = nullptr;
    const int rc = RealVfs()->xOpen(RealVfs(), name, ours->real(), flags, outFlags);
    // SQLite closes a file only when it has methods, so a failed open must leave none.
    if (ours->real()->pMethods != nullptr) ours->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return RealVfs()->xDelete(RealVfs(), name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return RealVfs()->xAccess(RealVfs(), name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return RealVfs()->xFullPathname(RealVfs(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return RealVfs()->xDlOpen(RealVfs(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { RealVfs()->xDlError(RealVfs(), size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return RealVfs()->xDlSym(RealVfs(), handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { RealVfs()->xDlClose(RealVfs(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return RealVfs()->xRandomness(RealVfs(), size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return RealVfs()->xSleep(RealVfs(), microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return RealVfs()->xCurrentTime(RealVfs(), out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return RealVfs()->xGetLastError(RealVfs(), size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return RealVfs()->xCurrentTimeInt64(RealVfs(), out); }

sqlite3_vfs& Vfs() {
    // Built on first use and kept until the program ends, because SQLite stores the pointer it is
    // given. If the lambda throws, the static stays unset and the next call tries again.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs* real = RealVfs();
        if (real == nullptr) throw std::runtime_error("SQLite has no unix file system to wrap");
        sqlite3_vfs made{};
        // Version 2 covers the entries up to xCurrentTimeInt64, so SQLite does not look for the
        // system-call entries of version 3.
        made.iVersion = 2;
        // SQLite allocates this many bytes per open file: our header followed by the room the real
        // file system asks for, which is where real() points.
        made.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        made.mxPathname = real->mxPathname;
        made.zName = "mixstage-full-disk";
        made.xOpen = Open;
        made.xDelete = Delete;
        made.xAccess = Access;
        made.xFullPathname = FullPathname;
        made.xDlOpen = DlOpen;
        made.xDlError = DlError;
        made.xDlSym = DlSym;
        made.xDlClose = DlClose;
        made.xRandomness = Randomness;
        made.xSleep = Sleep;
        made.xCurrentTime = CurrentTime;
        made.xGetLastError = GetLastError;
        made.xCurrentTimeInt64 = CurrentTimeInt64;
        return made;
    }();
    return vfs;
}

}  // namespace

FullDisk::FullDisk() {
    full = false;
    refused = 0;
    // The 1 makes it the default. Connections opened earlier keep the file system they started
    // with, so a test must create the FullDisk before its stores.
    sqlite3_vfs_register(&Vfs(), 1);
}

FullDisk::~FullDisk() {
    full = false;
    // The wrapper stays registered (connections may still point at it) but is no longer the default.
    sqlite3_vfs_register(RealVfs(), 1);
}

void FullDisk::SetFull(bool value) { full = value; }

int FullDisk::refusedWrites() const { return refused.load(); }

}  // namespace Engine::Testing
