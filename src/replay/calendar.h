#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Dates without the C library, so every platform counts days alike: the proleptic Gregorian
// calendar, days numbered from 1 January 1970.
struct CivilDate {
  std::int32_t year = 1970;
  std::int32_t month = 1;
  std::int32_t day = 1;
};

std::int32_t dayNumber(const CivilDate& date);
CivilDate civilDate(std::int32_t dayNumber);
// The day a moment falls on, `utcOffsetSeconds` east of UTC.
std::int32_t dayOf(std::int64_t unixSeconds, std::int32_t utcOffsetSeconds);
// "2024-05-01"
std::string formatDate(std::int32_t dayNumber);
// "2024-05-01 14:03" at that offset.
std::string formatMoment(std::int64_t unixSeconds, std::int32_t utcOffsetSeconds);

} // namespace mw
