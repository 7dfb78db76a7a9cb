#include "rooms/status_text.h"

#include "schedule/display_text.h"

namespace rooms {
namespace {

using schedule::Grouped;
using schedule::GroupedCount;
using schedule::OneOrMany;

}  // namespace

std::string StatusText(const RoomSchedule& schedule) {
  const std::string rooms = GroupedCount(schedule.Rooms(), "room", "rooms");
  const std::size_t problems = schedule.Problems();
  if (problems > 0) {
    return Grouped(std::to_string(problems)) + " of " + rooms +
           std::string(OneOrMany(problems, " has a problem", " have problems")) +
           "; no total until " + std::string(OneOrMany(problems, "it is", "they are")) +
           " put right";
  }
  std::string text = rooms + ", ";
  if (schedule.HasSystems()) {
    text += GroupedCount(schedule.Systems().Systems().size(), "system", "systems") + ", ";
  }
  return text + Grouped(schedule.TotalAirflow().get_str()) + " cfm outdoor air";
}

}  // namespace rooms
