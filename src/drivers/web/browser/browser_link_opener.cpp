#include "drivers/web/browser/browser_link_opener.h"

#include "engine/link_policy.h"

#include <emscripten.h>
#include <ostream>

// The page's side of these calls is Module.mwPage, in web/mergewave.js.
EM_JS(void, pageOpenLink, (const char* url, std::size_t length),
      { Module['mwPage'].openLink(UTF8ToString(url, length)); });

namespace mw {

void BrowserLinkOpener::open(const std::string& url) {
  if (!isOpenableLink(url)) {
    warnings_ << "mergewave: refused to open '" << url
              << "': only mailto: and https:// links without blanks are opened\n";
    return;
  }
  pageOpenLink(url.data(), url.size());
}

} // namespace mw
