// Loaded into a process with LD_PRELOAD: counts the calls that make written data durable
// (fsync, fdatasync) and, when MERGEWAVE_KILL_AFTER_SYNC=N is set, kills the process with
// SIGKILL the moment the N-th of them returns, so that a commit is on disk and nothing after it
// ran. With MERGEWAVE_SYNC_COUNT_FILE=PATH the count is written there when the process exits
// on its own.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

using SyncCall = int (*)(int);

std::atomic<long> syncs{0};

long killAfter() {
  static const long after = [] {
    const char* text = std::getenv("MERGEWAVE_KILL_AFTER_SYNC");
    return text == nullptr ? 0L : std::strtol(text, nullptr, 10);
  }();
  return after;
}

int counted(const char* name, const int fd) {
  const auto real = reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, name));
  const int result = real(fd);
  const long count = ++syncs;
  if (killAfter() > 0 && count == killAfter()) {
    raise(SIGKILL);
  }
  return result;
}

struct CountAtExit {
  ~CountAtExit() {
    if (const char* path = std::getenv("MERGEWAVE_SYNC_COUNT_FILE")) {
      if (FILE* out = std::fopen(path, "w")) {
        std::fprintf(out, "%ld\n", syncs.load());
        std::fclose(out);
      }
    }
  }
};
const CountAtExit countAtExit;

} // namespace

extern "C" {

int fsync(const int fd) {
  return counted("fsync", fd);
}

int fdatasync(const int fd) {
  return counted("fdatasync", fd);
}

} // extern "C"
