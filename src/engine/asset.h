#pragma once

#include <string>
#include <string_view>

namespace mw {

class Reflection;

// Data that lives for the whole run and is shared by every object that refers to it:
// sprites, sound clips, mixers, tower definitions.
class Asset {
public:
  explicit Asset(std::string name) : name_(std::move(name)) {}
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& name() const { return name_; }
  virtual std::string_view assetType() const = 0;
  // Assets with a data model list their fields, so scripts can read them.
  virtual void reflect(Reflection&) {}

private:
  std::string name_;
};

// Untyped view used by reflection; the typed wrapper below is what fields hold.
struct AnyAssetRef {
  const Asset* asset = nullptr;
};

template <class T> struct AssetRef : AnyAssetRef {
  AssetRef() = default;
  AssetRef(const T* typed) : AnyAssetRef{typed} {} // NOLINT: a plain pointer reads naturally
  const T* get() const { return static_cast<const T*>(asset); }
  const T* operator->() const { return get(); }
  explicit operator bool() const { return asset != nullptr; }
};

} // namespace mw
