/*
 * Steps the caller's hours and minutes in place; the minute steps carry and borrow through the
 * hour steps, which do the clamping.
 */
#include "countdown/TimeSteps.h"

#include <algorithm>

// Worked out in 64 bits, so that no stored value can overflow on the way.
namespace {

std::int32_t Narrow(std::int64_t Value) {
  return static_cast<std::int32_t>(Value);
}

} // namespace

void HoursUp(std::int32_t& Hours) {
  Hours = Narrow(std::min<std::int64_t>(Hours + 1LL, 99));
}

void HoursDown(std::int32_t& Hours) {
  Hours = Narrow(std::max<std::int64_t>(Hours - 1LL, 0));
}

void MinutesUp(std::int32_t& Hours, std::int32_t& Minutes) {
  // 58 gives 58 - 3 + 5 = 60, so the minutes become 0 and the hour goes up; 99:55 turns into
  // 99:00.
  const std::int64_t Next = std::int64_t{Minutes} - Minutes % 5 + 5;
  if (Next > 55) {
    Minutes = 0;
    HoursUp(Hours);
  } else {
    Minutes = Narrow(Next);
  }
}

void MinutesDown(std::int32_t& Hours, std::int32_t& Minutes) {
  std::int64_t Next = Minutes;
  // Rounding up first makes 12 go to 15 and then 10, while 10 goes straight to 5.
  if (Next % 5 != 0)
    Next = Next - Next % 5 + 5;
  Next -= 5;
  if (Next >= 0) {
    Minutes = Narrow(Next);
  } else if (Hours <= 0) {
    Minutes = 0;
  } else {
    Minutes = 55;
    HoursDown(Hours);
  }
}
