/*
 * Words a card from figures and times that the caller passes in; no clock is read here. The age is
 * told in the largest of three units that fits, and takes the last line of the card's text.
 */
#include "frontend/resume_offer.h"

#include <utility>

namespace mw {
namespace {

// Zero reads as a plural, and the unit must be one that takes a plain s.
std::string counted(const std::int64_t count, const std::string& unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

} // namespace

std::string howLongAgo(const std::int64_t began, const std::int64_t now) {
  constexpr std::int64_t kMinute = 60;
  constexpr std::int64_t kHour = 60 * kMinute;
  constexpr std::int64_t kDay = 24 * kHour;
  const std::int64_t seconds = now - began;
  // A clock set back since (or a match without a clock) has no age worth saying.
  if (began <= 0 || seconds < kMinute) {
    return "Began moments ago";
  }
  if (seconds < kHour) {
    return "Began " + counted(seconds / kMinute, "minute") + " ago";
  }
  // Division drops the remainder: 7199 seconds, one short of two hours, reads as 1 hour.
  if (seconds < kDay) {
    return "Began " + counted(seconds / kHour, "hour") + " ago";
  }
  return "Began " + counted(seconds / kDay, "day") + " ago";
}

Card resumeOfferCard(const std::string& level, const MatchFigures& figures,
                     const std::int64_t began, const std::int64_t now, std::function<void()> resume,
                     std::function<void()> decline) {
  // One line each, so that more can follow.
  const std::string stood = "Wave " + std::to_string(figures.waves) + ", score " +
                            std::to_string(figures.score) + "\n" + howLongAgo(began, now);
  // Without a level the text starts at the wave, with no blank line above it.
  const std::string text = level.empty() ? stood : level + "\n" + stood;
  return Card{
      "Go on with your match?",
      text,
      {CardButton{"Resume", std::move(resume)}, CardButton{"No, thanks", std::move(decline)}}};
}

} // namespace mw
