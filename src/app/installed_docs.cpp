/*
 * Builds the path of a named document from the executable's folder, or from /usr when SDL cannot
 * give that folder.
 */
#include "app/installed_docs.h"

#include "build_settings.h"

#include <SDL.h>
#include <filesystem>

namespace mw {

std::string installedDocument(const std::string_view name) {
  char* const base = SDL_GetBasePath();
  if (base == nullptr) {
    return (std::filesystem::path("/usr") / settings::kInstalledDocs / name).string();
  }
  const std::filesystem::path folder(base);
  SDL_free(base);
  const std::filesystem::path installed =
      (folder / settings::kInstalledDocsFromExecutable / name).lexically_normal();
  const std::filesystem::path built = (folder / "docs" / name).lexically_normal();
  std::error_code ec;
  // The error code keeps both checks from throwing; a place that cannot be examined counts as not
  // holding the document.
  if (!std::filesystem::exists(installed, ec) && std::filesystem::exists(built, ec)) {
    return built.string();
  }
  return installed.string();
}

} // namespace mw
