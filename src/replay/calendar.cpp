/*
 * Converts between day numbers, dates and text with integer arithmetic alone. Both conversions
 * count years from 1 March, which puts the leap day last and lets one formula serve every month.
 * Moments are shifted by the UTC offset before they are split into day and time.
 */
#include "replay/calendar.h"

namespace mw {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

std::int64_t floorDivide(const std::int64_t a, const std::int64_t b) {
  // Plain division rounds towards zero: -1 / 86400 is 0, but the second before 1970 belongs to day
  // -1.
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

std::string twoDigits(const std::int64_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

// Howard Hinnant's days_from_civil and civil_from_days, in eras of 400 years.
std::int32_t dayNumber(const CivilDate& date) {
  const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = floorDivide(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t month = date.month;
  // Days since 1 March: for May the index is 2 and (153 * 2 + 2) / 5 = 61, March's 31 plus April's
  // 30.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the count from 1 March of year 0 to 1 January 1970, which therefore gives 0.
  return static_cast<std::int32_t>(era * 146097 + dayOfEra - 719468);
}

CivilDate civilDate(const std::int32_t dayNumber) {
  const std::int64_t z = static_cast<std::int64_t>(dayNumber) + 719468;
  const std::int64_t era = floorDivide(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing: day 1460, the leap day, becomes 1459 and stays in
  // year 3.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Undoes the month formula: day 60 gives 1 (30 April), day 61 gives 2 (1 May).
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
          static_cast<std::int32_t>(day)};
}

std::int32_t dayOf(const std::int64_t unixSeconds, const std::int32_t utcOffsetSeconds) {
  return static_cast<std::int32_t>(floorDivide(unixSeconds + utcOffsetSeconds, kSecondsPerDay));
}

std::string formatDate(const std::int32_t day) {
  const CivilDate date = civilDate(day);
  return std::to_string(date.year) + "-" + twoDigits(date.month) + "-" + twoDigits(date.day);
}

std::string formatMoment(const std::int64_t unixSeconds, const std::int32_t utcOffsetSeconds) {
  const std::int64_t local = unixSeconds + utcOffsetSeconds;
  // Stays within 0 to 86399 before 1970 too: -1 becomes 86399, shown as 23:59.
  const std::int64_t secondOfDay = local - floorDivide(local, kSecondsPerDay) * kSecondsPerDay;
  return formatDate(dayOf(unixSeconds, utcOffsetSeconds)) + " " + twoDigits(secondOfDay / 3600) +
         ":" + twoDigits(secondOfDay / 60 % 60);
}

} // namespace mw
