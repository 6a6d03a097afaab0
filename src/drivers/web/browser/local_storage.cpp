/*
 * Passes keys and values to the page's storage as a pointer and a byte length, which the page
 * decodes as UTF-8, so the views need no terminating zero. Results come back as an int flag or,
 * for a read, as a heap string that this side copies and frees. No state is held here: each call
 * goes straight to the page.
 */
#include "drivers/web/browser/local_storage.h"

#include <cstdlib>
#include <emscripten.h>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(int, pageStorageAvailable, (), { return Module['mwPage'].storageAvailable() ? 1 : 0; });

// A copy the caller frees, or null for a missing key.
EM_JS(char*, pageStorageRead, (const char* key, std::size_t keyLength), {
  const value = Module['mwPage'].storageRead(UTF8ToString(key, keyLength));
  return value == null ? 0 : allocateUTF8(value);
});

EM_JS(int, pageStorageWrite,
      (const char* key, std::size_t keyLength, const char* value, std::size_t valueLength), {
        return Module['mwPage'].storageWrite(UTF8ToString(key, keyLength),
                                             UTF8ToString(value, valueLength))
                   ? 1
                   : 0;
      });

EM_JS(void, pageStorageRemove, (const char* key, std::size_t keyLength),
      { Module['mwPage'].storageRemove(UTF8ToString(key, keyLength)); });

namespace mw {

bool LocalStorage::available() {
  return pageStorageAvailable() != 0;
}

// A missing key gives nullopt, while a key stored with an empty value still gets an allocated
// buffer and gives an empty string.
std::optional<std::string> LocalStorage::read(const std::string_view key) {
  char* const value = pageStorageRead(key.data(), key.size());
  if (value == nullptr) {
    return std::nullopt;
  }
  std::string text(value);
  // The buffer belongs to this side once returned, so it is freed, after the copy into `text` is
  // made.
  std::free(value);
  return text;
}

bool LocalStorage::write(const std::string_view key, const std::string_view value) {
  return pageStorageWrite(key.data(), key.size(), value.data(), value.size()) != 0;
}

void LocalStorage::remove(const std::string_view key) {
  pageStorageRemove(key.data(), key.size());
}

} // namespace mw
