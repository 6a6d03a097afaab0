#pragma once

#include "engine/asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Assets by resource path. They live for the whole run, across scene loads, so references to
// them never dangle.
class Resources {
public:
  // A later asset of the same name takes its place for new lookups; the earlier one stays
  // alive, since objects may still refer to it.
  template <class T> const T& add(std::unique_ptr<T> asset) {
    const T& stored = *asset;
    std::unique_ptr<Asset>& slot = assets_[asset->name()];
    if (slot) {
      replaced_.push_back(std::move(slot));
    }
    slot = std::move(asset);
    return stored;
  }

  // The asset at `path` if it is of type T, else null.
  template <class T> const T* load(const std::string_view path) const {
    const auto it = assets_.find(std::string(path));
    return it == assets_.end() ? nullptr : dynamic_cast<const T*>(it->second.get());
  }

  const Asset* find(std::string_view path) const;

private:
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
  std::vector<std::unique_ptr<Asset>> replaced_;
};

} // namespace mw
