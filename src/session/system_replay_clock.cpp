/*
 * Supplies the two functions of a ReplayClock from the system: the current time in whole Unix
 * seconds, and the local offset from UTC at a given moment.
 */
#include "session/system_replay_clock.h"

#include <chrono>
#include <ctime>

namespace mw {

ReplayClock systemReplayClock() {
  return ReplayClock{[] {
                       return static_cast<std::int64_t>(
                           std::chrono::duration_cast<std::chrono::seconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count());
                     },
                     [](const std::int64_t unixSeconds) {
                       const auto moment = static_cast<std::time_t>(unixSeconds);
                       std::tm local{};
                       // The offset is looked up for the moment asked about, so daylight saving is
                       // taken as it applied then. A failed conversion counts as UTC.
                       if (localtime_r(&moment, &local) == nullptr) {
                         return std::int32_t{0};
                       }
                       // Seconds east of UTC: two hours ahead gives 7200, and zones to the west
                       // are negative.
                       return static_cast<std::int32_t>(local.tm_gmtoff);
                     }};
}

} // namespace mw
