/*
 * Notes each link, then opens it for the player unless scripted or hushed.
 */
#include "services/links/scriptable_link_opener.h"

namespace mw {

void ScriptableLinkOpener::open(const std::string& url) {
  record_.open(url);
  if (!scripted_ && !hushed_) {
    player_.open(url);
  }
}

} // namespace mw
