#pragma once

#include "engine/link_opener.h"

#include <string>
#include <vector>

namespace mw {

// Records the links the game opens instead of opening them.
class DummyLinkOpener final : public LinkOpener {
public:
  void open(const std::string& url) override { opened_.push_back(url); }
  std::vector<std::string> drainOpened() {
    std::vector<std::string> out;
    out.swap(opened_);
    return out;
  }

private:
  std::vector<std::string> opened_;
};

} // namespace mw
