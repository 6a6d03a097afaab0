#pragma once

#include <string>
#include <string_view>

namespace mw {

// Where a document of the game that the help names is to be read: the installed game's
// share/doc/mergewave beside bin/, or the docs link the build puts beside the executable. When
// neither holds it, the installed place all the same, which is where a package puts it.
std::string installedDocument(std::string_view name);

} // namespace mw
