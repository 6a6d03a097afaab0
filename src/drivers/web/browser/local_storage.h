#pragma once

#include "drivers/web/web_store.h"

namespace mw {

// The browser's local storage for this site. A browser that refuses storage (a private
// window, storage switched off) makes `available` false.
class LocalStorage final : public KeyValueStorage {
public:
  static bool available();

  std::optional<std::string> read(std::string_view key) override;
  bool write(std::string_view key, std::string_view value) override;
  void remove(std::string_view key) override;
};

} // namespace mw
