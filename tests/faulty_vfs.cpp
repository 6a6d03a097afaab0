/*
 * Stands between SQLite and the default file system, handing calls on and failing those that
 * FileFaults names. Each open file is a FaultyFile with the real file's storage right behind it,
 * and the methods in kFaultyMethods unwrap it before they call the real one. Faults are looked up
 * through a pointer at the time of the call, so a change to diskFull or readsFail also reaches
 * files already open. Connections must be closed before the FaultyVfs goes, as their files point
 * into it.
 */
#include "faulty_vfs.h"

#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string_view>

namespace mw::test {
namespace {

// base has to stay first: SQLite knows only a sqlite3_file pointer, and the helpers below cast it
// back to this struct.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* real;
  const FileFaults* faults;
};

sqlite3_file* real(sqlite3_file* file) {
  return reinterpret_cast<FaultyFile*>(file)->real;
}

const FileFaults& faultsOf(sqlite3_file* file) {
  return *reinterpret_cast<FaultyFile*>(file)->faults;
}

// SQLite calls plain functions, so the object is found again through pAppData, which the
// constructor sets.
FaultyVfs& owner(sqlite3_vfs* vfs) {
  return *static_cast<FaultyVfs*>(vfs->pAppData);
}

// An empty suffix matches no file, so a fault left unset strikes nothing. "progress.db" matches
// "/a/progress.db" but not "/a/progress.db-wal".
bool endsWith(const char* name, const std::string& suffix) {
  const std::size_t length = std::strlen(name);
  return !suffix.empty() && length >= suffix.size() &&
         std::strcmp(name + length - suffix.size(), suffix.c_str()) == 0;
}

bool diskFull(sqlite3_file* file) {
  return faultsOf(file).diskFull;
}

int faultyClose(sqlite3_file* file) {
  const int rc = real(file)->pMethods->xClose(real(file));
  return rc;
}
int faultyRead(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
  if (faultsOf(file).readsFail) {
    return SQLITE_IOERR_READ;
  }
  return real(file)->pMethods->xRead(real(file), out, amount, offset);
}
int faultyWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (diskFull(file)) {
    return SQLITE_FULL;
  }
  return real(file)->pMethods->xWrite(real(file), data, amount, offset);
}
int faultyTruncate(sqlite3_file* file, sqlite3_int64 size) {
  sqlite3_int64 now = 0;
  // Only growth needs space: on a full disk a file of 4096 bytes cannot go to 8192 but can still
  // be cut to 0.
  if (diskFull(file) && real(file)->pMethods->xFileSize(real(file), &now) == SQLITE_OK &&
      size > now) {
    return SQLITE_FULL;
  }
  return real(file)->pMethods->xTruncate(real(file), size);
}
int faultySync(sqlite3_file* file, int flags) {
  return real(file)->pMethods->xSync(real(file), flags);
}
int faultyFileSize(sqlite3_file* file, sqlite3_int64* size) {
  return real(file)->pMethods->xFileSize(real(file), size);
}
int faultyLock(sqlite3_file* file, int level) {
  return real(file)->pMethods->xLock(real(file), level);
}
int faultyUnlock(sqlite3_file* file, int level) {
  return real(file)->pMethods->xUnlock(real(file), level);
}
int faultyCheckReservedLock(sqlite3_file* file, int* held) {
  return real(file)->pMethods->xCheckReservedLock(real(file), held);
}
int faultyFileControl(sqlite3_file* file, int op, void* argument) {
  // Growing a file ahead of time is a write too.
  if (op == SQLITE_FCNTL_SIZE_HINT && diskFull(file)) {
    return SQLITE_FULL;
  }
  return real(file)->pMethods->xFileControl(real(file), op, argument);
}
int faultySectorSize(sqlite3_file* file) {
  return real(file)->pMethods->xSectorSize(real(file));
}
int faultyDeviceCharacteristics(sqlite3_file* file) {
  return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int faultyShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
  // With extend at 0 SQLite asks only for shared memory that is already there, which takes no new
  // space.
  if (diskFull(file) && extend != 0) {
    return SQLITE_IOERR_SHMSIZE;
  }
  return real(file)->pMethods->xShmMap(real(file), region, size, extend, out);
}
int faultyShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void faultyShmBarrier(sqlite3_file* file) {
  real(file)->pMethods->xShmBarrier(real(file));
}
int faultyShmUnmap(sqlite3_file* file, int deleteFlag) {
  return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

// Version 2: shared memory, but no memory-mapped reads that would bypass xRead.
const sqlite3_io_methods kFaultyMethods = {
    2,
    faultyClose,
    faultyRead,
    faultyWrite,
    faultyTruncate,
    faultySync,
    faultyFileSize,
    faultyLock,
    faultyUnlock,
    faultyCheckReservedLock,
    faultyFileControl,
    faultySectorSize,
    faultyDeviceCharacteristics,
    faultyShmMap,
    faultyShmLock,
    faultyShmBarrier,
    faultyShmUnmap,
    nullptr,
    nullptr,
};

int faultyOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
               int* outFlags) {
  FaultyVfs& faultyVfs = owner(vfs);
  const FileFaults& faults = faultyVfs.faults;
  auto* const faulty = reinterpret_cast<FaultyFile*>(file);
  // SQLite closes a file after a failed open only if pMethods is set, so it is cleared before any
  // of the early returns.
  faulty->base.pMethods = nullptr;
  faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
  faulty->faults = &faults;
  sqlite3_vfs* const realVfs = faultyVfs.real;
  // SQLite passes no name for a temporary file, so the faults by name cannot apply to it, though
  // its writes still fail on a full disk.
  if (name != nullptr) {
    const std::string_view path(name);
    // The slash keeps a folder "/a/b" from also blocking "/a/bc/x.db"; files in its subfolders are
    // blocked too.
    const bool inUnopenableFolder =
        !faults.unopenableFolder.empty() && path.starts_with(faults.unopenableFolder + "/");
    if (endsWith(name, faults.unopenableName) || inUnopenableFolder) {
      return SQLITE_CANTOPEN;
    }
    // As the real file system does for a file without write permission.
    if (endsWith(name, faults.readOnlyName) && (flags & SQLITE_OPEN_READWRITE) != 0) {
      // Create is dropped together with write access, so the check for a full disk below no longer
      // applies to such a file.
      flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    int exists = 0;
    realVfs->xAccess(realVfs, name, SQLITE_ACCESS_EXISTS, &exists);
    if (faults.diskFull && (flags & SQLITE_OPEN_CREATE) != 0 && exists == 0) {
      return SQLITE_FULL;
    }
  }
  const int rc = realVfs->xOpen(realVfs, name, faulty->real, flags, outFlags);
  // Decided by pMethods and not by rc, because a failed open may still leave a real file that
  // SQLite must close through the wrapper.
  if (faulty->real->pMethods != nullptr) {
    faulty->base.pMethods = &kFaultyMethods;
  }
  return rc;
}

int faultyDelete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
  return owner(vfs).real->xDelete(owner(vfs).real, name, syncDirectory);
}
int faultyAccess(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  return owner(vfs).real->xAccess(owner(vfs).real, name, flags, result);
}
int faultyFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  return owner(vfs).real->xFullPathname(owner(vfs).real, name, size, out);
}
int faultyRandomness(sqlite3_vfs* vfs, int size, char* out) {
  return owner(vfs).real->xRandomness(owner(vfs).real, size, out);
}
int faultySleep(sqlite3_vfs* vfs, int microseconds) {
  if (owner(vfs).sleeps) {
    // Reports the whole pause as slept, though no time has passed.
    owner(vfs).sleeps(std::chrono::microseconds(microseconds));
    return microseconds;
  }
  return owner(vfs).real->xSleep(owner(vfs).real, microseconds);
}
int faultyCurrentTime(sqlite3_vfs* vfs, double* now) {
  return owner(vfs).real->xCurrentTime(owner(vfs).real, now);
}
int faultyLastError(sqlite3_vfs* vfs, int size, char* out) {
  return owner(vfs).real->xGetLastError(owner(vfs).real, size, out);
}

} // namespace

// Looked up before this one is registered, so it is the default of that moment and not the object
// itself.
FaultyVfs::FaultyVfs() : real(sqlite3_vfs_find(nullptr)) {
  vfs_.iVersion = 1;
  // SQLite allocates this much for each file: with 24 bytes of wrapper and 120 of real file, 144,
  // the real part starting at byte 24.
  vfs_.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
  vfs_.mxPathname = real->mxPathname;
  vfs_.zName = "mergewave-faulty";
  vfs_.pAppData = this;
  vfs_.xOpen = faultyOpen;
  vfs_.xDelete = faultyDelete;
  vfs_.xAccess = faultyAccess;
  vfs_.xFullPathname = faultyFullPathname;
  vfs_.xRandomness = faultyRandomness;
  vfs_.xSleep = faultySleep;
  vfs_.xCurrentTime = faultyCurrentTime;
  vfs_.xGetLastError = faultyLastError;
  // Checked before registering, so a throw leaves SQLite's list as it was, and no destructor needs
  // to run.
  if (sqlite3_vfs_find(vfs_.zName) != nullptr) {
    throw std::logic_error("one FaultyVfs at a time");
  }
  sqlite3_vfs_register(&vfs_, 1);
}

FaultyVfs::~FaultyVfs() {
  sqlite3_vfs_unregister(&vfs_);
  // Registering the real one again with 1 makes it the default, whatever else is on SQLite's list.
  sqlite3_vfs_register(real, 1);
}

} // namespace mw::test
