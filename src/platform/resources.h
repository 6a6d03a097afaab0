#pragma once

#include "platform/asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mw {

// Assets by resource path. They live for the whole run, across scene loads, so references to
// them never dangle.
class Resources {
public:
  template <class T> const T& add(std::unique_ptr<T> asset) {
    const T& stored = *asset;
    assets_[asset->name()] = std::move(asset);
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
};

} // namespace mw
