#pragma once

#include "engine/link_opener.h"
#include "engine/link_policy.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// Opens links with the desktop's opener program, started directly with the link as its one
// argument (no shell). The game never waits for it; a thread of its own collects the program
// when it exits, so finished openers do not linger as zombies.
class DesktopLinkOpener final : public LinkOpener {
public:
  // Runs xdg-open and reports on standard error.
  DesktopLinkOpener();
  // `reports` hears one line per refused link or opener that could not start; it must outlive
  // the opener.
  DesktopLinkOpener(std::ostream& reports, std::string program);

  void open(const std::string& url) override;

  // From now on only these links open; the game's own targets are all it ever needs.
  void allowOnly(std::vector<std::string> links) { allowed_ = std::move(links); }

  // How many times `open` started the opener program; a refused link starts none, and by
  // the time `open` returns the program has started or not.
  std::size_t openersStarted() const { return openersStarted_; }

private:
  std::ostream& reports_;
  std::string program_;
  std::optional<std::vector<std::string>> allowed_;
  std::size_t openersStarted_ = 0;
};

} // namespace mw
