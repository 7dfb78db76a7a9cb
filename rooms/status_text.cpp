/*
 * Builds the summary line from the schedule's own counts and totals. Any problem room replaces the
 * total with a count of the problems. Otherwise the airflow comes from the combined Voz total or
 * the plain one, each with its unit.
 */
#include "rooms/status_text.h"

#include "schedule/display_text.h"
#include "schedule/zone_procedure.h"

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
    // Verb and pronoun follow the number of problems, not of rooms: 1 in 12 gives "1 of 12 rooms
    // has a problem; no total until it is put right".
    return Grouped(std::to_string(problems)) + " of " + rooms +
           std::string(OneOrMany(problems, " has a problem", " have problems")) +
           "; no total until " + std::string(OneOrMany(problems, "it is", "they are")) +
           " put right";
  }
  std::string text = rooms + ", ";
  if (schedule.HasSystems()) {
    text += GroupedCount(schedule.Systems().Systems().size(), "system", "systems") + ", ";
  }
  if (schedule.Combined()) {
    // The Total row's Voz, in the table's units.
    const schedule::RateUnits units = schedule.Head().columns.units;
    return text + Grouped(schedule::AirflowText(schedule.TotalVoz(), units)) + " " +
           std::string(schedule::FlowUnit(units)) + " outdoor air";
  }
  return text + Grouped(schedule.TotalAirflow().get_str()) + " cfm outdoor air";
}

}  // namespace rooms
