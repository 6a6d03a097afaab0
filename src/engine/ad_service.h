#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mw {

enum class AdFormat { Rewarded, Banner, Interstitial };

// "rewarded", "banner" or "interstitial", as the drivers name the format to a person or a script.
std::string_view adFormatName(AdFormat format);

// A placement created by the ad service; 0 means none.
struct AdHandle {
  int id = 0;
  explicit operator bool() const { return id != 0; }
};

// The mobile advertising service. The game never reacts to what the service reports, so the
// interface carries no reward or failure callbacks.
class AdService {
public:
  virtual ~AdService() = default;

  virtual void initialise(std::function<void()> onComplete) = 0;
  // Banners are screen-wide, at the top, with a height the service picks for the device.
  virtual AdHandle create(AdFormat format, const std::string& unitId) = 0;
  // Loads with an empty request: no keywords, no targeting, no extras.
  virtual void load(AdHandle placement) = 0;
  virtual bool isLoaded(AdHandle placement) const = 0;
  virtual void show(AdHandle placement) = 0;
  virtual std::string describe(AdHandle placement) const = 0;
};

} // namespace mw
