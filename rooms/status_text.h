#pragma once

#include <string>

#include "rooms/room_schedule.h"

namespace rooms {

// The one line that sums up the schedule: its rooms, systems and outdoor air when every room
// is good; otherwise how many rooms have problems, and that there is no total until then.
std::string StatusText(const RoomSchedule& schedule);

}  // namespace rooms
