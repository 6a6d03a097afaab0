/*
 * Turns a format into its fixed lowercase name, with "unknown" for a value outside the
 * enumeration.
 */
#include "engine/ad_service.h"

namespace mw {

std::string_view adFormatName(const AdFormat format) {
  switch (format) {
  case AdFormat::Rewarded:
    return "rewarded";
  case AdFormat::Banner:
    return "banner";
  case AdFormat::Interstitial:
    return "interstitial";
  }
  return "unknown";
}

} // namespace mw
