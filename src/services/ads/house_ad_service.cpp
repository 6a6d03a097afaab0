/*
 * Serves the game's own cards and banner in place of outside ads. Loads are only timed: load marks
 * a placement, and advance, which has to be called with the time passed, makes it loaded. show
 * opens a loaded interstitial or rewarded placement as an overlay card, while a banner is painted
 * by drawBanner and needs no show.
 */
#include "services/ads/house_ad_service.h"

#include "cards/window_palette.h"

#include <array>
#include <string_view>

namespace mw {
namespace {

constexpr const char* kCardTitle = "Mergewave";
constexpr const char* kInterstitialClose = "Close";
constexpr const char* kRewardedClose = "Thanks for watching";
constexpr const char* kBannerText = "Mergewave - merge two towers of a kind into the next tier";

// Layout pixels, like the interface the strip sits above.
constexpr float kBannerHeight = 52;
constexpr float kBannerTextSize = 38;
constexpr float kBannerAccent = 3;
constexpr Color kBannerFill{22, 28, 44, 235};
constexpr Color kBannerAccentColor = window_palette::kAccent;
constexpr Color kBannerTextColor = window_palette::kText;

// What the cards say, taking turns.
constexpr std::array<std::string_view, 5> kTips = {
    "Two towers of the same kind and tier merge into a stronger tower of the next tier.",
    "Generators make energy. Sell it while its price is high and spend the gold on towers.",
    "Every fifth wave earns a bonus token: better sales, more attack or a free tower.",
    "Finished matches pay gems. The shop turns them into upgrades that last.",
    "After wave 30 the waves never stop. Leave when you like: the gems you earned stay.",
};

// Corners run from the top left through the top right and bottom right to the bottom left.
FilledPolygon rectPolygon(const WindowRect& r, const Color color) {
  return {{{r.left, r.top}, {r.right(), r.top}, {r.right(), r.bottom()}, {r.left, r.bottom()}},
          color};
}

} // namespace

HouseAdService::HouseAdService(OverlayCards& cards, const double loadSeconds)
    : cards_(cards), loadSeconds_(loadSeconds) {}

void HouseAdService::initialise(std::function<void()> onComplete) {
  if (onComplete) {
    onComplete();
  }
}

AdHandle HouseAdService::create(const AdFormat format, const std::string& unitId) {
  return placements_.add(format, unitId);
}

void HouseAdService::load(const AdHandle placement) {
  Placement* p = placements_.find(placement);
  if (p == nullptr) {
    return;
  }
  // All loads share one clock, which restarts only when none is under way. With a load time of 2
  // seconds, a load that joins after 1.5 seconds is ready 0.5 seconds later, together with the
  // first.
  if (!loadsUnderWay()) {
    waited_ = 0;
  }
  p->loading = true;
}

bool HouseAdService::isLoaded(const AdHandle placement) const {
  const Placement* p = placements_.find(placement);
  return p != nullptr && p->loaded;
}

void HouseAdService::show(const AdHandle placement) {
  const Placement* p = placements_.find(placement);
  if (p == nullptr || !p->loaded || p->format == AdFormat::Banner) {
    return;
  }
  // The counter only grows and the remainder wraps it, so a tip returns after five cards. Calls
  // that open no card do not use up a tip.
  const std::string_view tip = kTips[nextTip_ % kTips.size()];
  ++nextTip_;
  const bool rewarded = p->format == AdFormat::Rewarded;
  Card card{kCardTitle, std::string(tip), {{rewarded ? kRewardedClose : kInterstitialClose, {}}}};
  // Index of the card's only button.
  card.cancelButton = 0;
  cards_.open(std::move(card));
}

std::string HouseAdService::describe(const AdHandle placement) const {
  const Placement* p = placements_.find(placement);
  return p == nullptr ? "none" : std::string(adFormatName(p->format)) + " " + p->unitId;
}

bool HouseAdService::loadsUnderWay() const {
  for (const Placement& p : placements_.all()) {
    if (p.loading) {
      return true;
    }
  }
  return false;
}

// True only on the call that completes the loads, so a caller can react once.
bool HouseAdService::advance(const double seconds) {
  if (!loadsUnderWay()) {
    return false;
  }
  waited_ += seconds;
  if (waited_ < loadSeconds_) {
    return false;
  }
  for (Placement& p : placements_.all()) {
    if (p.loading) {
      p.loading = false;
      p.loaded = true;
    }
  }
  // Any time beyond the load time is dropped, not carried over to the next load.
  waited_ = 0;
  return true;
}

bool HouseAdService::hasBanner() const {
  for (const Placement& p : placements_.all()) {
    // Creating a banner placement is enough; it need not be loaded.
    if (p.format == AdFormat::Banner) {
      return true;
    }
  }
  return false;
}

// Spans the window's width at its top edge. At a canvas scale of 2 the strip is 104 pixels high.
WindowRect HouseAdService::bannerRect(const Vec2 windowSize, const float pixelsPerPoint) {
  return {0, 0, windowSize.x, kBannerHeight * canvasScale(windowSize, pixelsPerPoint)};
}

void HouseAdService::drawBanner(const Vec2 windowSize, const float pixelsPerPoint,
                                DrawList& out) const {
  if (!hasBanner()) {
    return;
  }
  const WindowRect strip = bannerRect(windowSize, pixelsPerPoint);
  const float s = canvasScale(windowSize, pixelsPerPoint);
  out.add(rectPolygon(strip, kBannerFill));
  // The accent lies inside the strip along its bottom edge: at a scale of 2 it covers 98 to 104.
  out.add(rectPolygon({0, strip.bottom() - kBannerAccent * s, strip.width, kBannerAccent * s},
                      kBannerAccentColor));
  // Leaves out the accent line, so the text is centred in the fill above it.
  const WindowRect box{0, 0, strip.width, strip.height - kBannerAccent * s};
  // Without a text helper the same text goes out as a plain run, with no smallest size passed
  // along.
  if (ShownTexts* const texts = cards_.texts()) {
    out.add(texts->run(kBannerText, box, kBannerTextSize * s, TextAlign::Center, kBannerTextColor,
                       ShownTexts::kSmallestPoints * pixelsPerPoint));
    return;
  }
  out.add(TextRun{kBannerText,
                  {0, 0},
                  {box.width, box.height},
                  kBannerTextSize * s,
                  TextAlign::Center,
                  kBannerTextColor});
}

} // namespace mw
