#pragma once

#include <string>

namespace mw {

// Hands a web page or mail link to the system; the game does not wait for the outcome.
class LinkOpener {
public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

} // namespace mw
