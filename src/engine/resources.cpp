/*
 * Finds an asset of whatever type, building no temporary string.
 */
#include "engine/resources.h"

namespace mw {

const Asset* Resources::find(const std::string_view path) const {
  const auto it = assets_.find(path);
  return it == assets_.end() ? nullptr : it->second.get();
}

} // namespace mw
