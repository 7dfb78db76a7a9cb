#pragma once

#include <string>

#include "rooms/room_schedule.h"

namespace rooms {

// "14,520": a whole number's digits grouped by thousands with commas, as the window shows
// counts and airflows.
std::string Grouped(const std::string& digits);

// The one line that sums up the schedule: its rooms, systems and outdoor air when every room
// is good; otherwise how many rooms have problems, and that there is no total until then.
std::string StatusText(const RoomSchedule& schedule);

}  // namespace rooms
