#pragma once
// One press of an arrow: hours by one, minutes to the next multiple of 5 up or down, carrying
// into the hours, with the hours kept between 0 and 99. The same arithmetic serves values out
// of range, which only a stored time brings; the remainder then takes the sign of the minutes.

#include <cstdint>

void HoursUp(std::int32_t& Hours);
void HoursDown(std::int32_t& Hours);
void MinutesUp(std::int32_t& Hours, std::int32_t& Minutes);
void MinutesDown(std::int32_t& Hours, std::int32_t& Minutes);
