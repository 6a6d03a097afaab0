#pragma once

#include <cstdint>
#include <string_view>

namespace mw {

// Whoever keeps a record of what the platform's services answered the game (a match's replay):
// the recorded services tell it, in the order the game asked.
class ServiceAnswers {
public:
  virtual ~ServiceAnswers() = default;

  virtual void storeRead(std::string_view key, std::int32_t value) = 0;
  virtual void storeRead(std::string_view key, float value) = 0;
  virtual void storeWritten(std::string_view key) = 0;
  virtual void adLoadedAnswer(bool loaded) = 0;
  // `immediate`: inside the call that asked, rather than between two later frames.
  virtual void adsInitialised(bool immediate) = 0;
  virtual void purchaseAnswered(bool granted, bool immediate) = 0;
};

} // namespace mw
