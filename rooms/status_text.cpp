#include "rooms/status_text.h"

#include "schedule/wording.h"

namespace rooms {

std::string Grouped(const std::string& digits) {
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(digits[i]);
  }
  return grouped;
}

std::string StatusText(const RoomSchedule& schedule) {
  const std::string rooms = Grouped(std::to_string(schedule.Rooms()));
  const std::size_t problems = schedule.Problems();
  if (problems > 0) {
    return Grouped(std::to_string(problems)) + " of " + rooms +
           (schedule.Rooms() == 1 ? " room" : " rooms") +
           (problems == 1 ? " has a problem" : " have problems") + "; no total until " +
           (problems == 1 ? "it is" : "they are") + " put right";
  }
  std::string text = rooms + (schedule.Rooms() == 1 ? " room, " : " rooms, ");
  if (schedule.HasSystems()) {
    const std::size_t systems = schedule.Systems().Systems().size();
    text += Grouped(std::to_string(systems)) + (systems == 1 ? " system, " : " systems, ");
  }
  return text + Grouped(schedule.TotalAirflow().get_str()) + " cfm outdoor air";
}

}  // namespace rooms
