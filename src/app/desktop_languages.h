#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mw {

// What the environment says of the language, read by name: std::getenv, or a test's table.
using EnvironmentReader = std::function<const char*(const char*)>;

// The languages the desktop's environment asks for, most wanted first: LANGUAGE's list, then
// LC_ALL, LC_MESSAGES and LANG, as gettext takes them. Only read, never applied with setlocale:
// a locale of the C library would change how every number is written and read.
std::vector<std::string> desktopLanguages(const EnvironmentReader& environment);

// MERGEWAVE_LANGUAGE: a language for this run whatever the settings say, "pseudo" included.
std::string desktopLanguageOverride(const EnvironmentReader& environment);

} // namespace mw
