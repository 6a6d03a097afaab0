/*
 * Collects language tags from the environment in order of preference, leaving out empty ones and
 * keeping duplicates.
 */
#include "app/desktop_languages.h"

namespace mw {

std::vector<std::string> desktopLanguages(const EnvironmentReader& environment) {
  std::vector<std::string> tags;
  const auto add = [&tags](const std::string& tag) {
    if (!tag.empty()) {
      tags.push_back(tag);
    }
  };
  if (const char* list = environment("LANGUAGE")) {
    const std::string all(list);
    std::size_t start = 0;
    while (start <= all.size()) {
      // The minimum turns "no colon left" into the end of the text. "de:en" gives 0 to 2, then 3
      // to 5; start becomes 6, past the size of 5, and the loop ends.
      const std::size_t end = std::min(all.find(':', start), all.size());
      add(all.substr(start, end - start));
      start = end + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = environment(name)) {
      add(value);
    }
  }
  return tags;
}

std::string desktopLanguageOverride(const EnvironmentReader& environment) {
  const char* value = environment("MERGEWAVE_LANGUAGE");
  return value != nullptr ? std::string(value) : std::string();
}

} // namespace mw
