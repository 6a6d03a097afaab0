#pragma once

#include <set>
#include <string>

namespace mw::test {

// Every text a label shows at any moment of the end-to-end scripts (tests/scripts), after
// each of their lines: what a player meets over menus, whole matches and every panel.
std::set<std::string> textsTheScriptsShow();

} // namespace mw::test
