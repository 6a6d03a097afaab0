#pragma once

#include "engine/link_opener.h"
#include "services/links/dummy_link_opener.h"

#include <string>
#include <vector>

namespace mw {

// A front end's links: opened for the player until a script takes over, then only noted; `links`
// lists them either way.
class ScriptableLinkOpener final : public LinkOpener {
public:
  explicit ScriptableLinkOpener(LinkOpener& player) : player_(player) {}

  void open(const std::string& url) override;
  void beginScript() { scripted_ = true; }
  // While a match the game stopped in plays again, the links it opened are only noted.
  void hush(const bool hushed) { hushed_ = hushed; }
  std::vector<std::string> drainOpened() { return record_.drainOpened(); }

private:
  LinkOpener& player_;
  DummyLinkOpener record_;
  bool scripted_ = false;
  bool hushed_ = false;
};

} // namespace mw
