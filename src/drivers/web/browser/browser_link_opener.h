#pragma once

#include "engine/link_opener.h"

#include <iosfwd>

namespace mw {

// Opens mail and secure web links in a new tab or the mail program; anything else is refused
// with one line on `warnings`, which must outlive the opener.
class BrowserLinkOpener final : public LinkOpener {
public:
  explicit BrowserLinkOpener(std::ostream& warnings) : warnings_(warnings) {}
  void open(const std::string& url) override;

private:
  std::ostream& warnings_;
};

} // namespace mw
