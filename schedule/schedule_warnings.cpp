/*
 * Puts into words what stands out in a schedule already read, leaving its rows and figures as they
 * are. ScheduleWarnings goes over the rows once: a room of 0 cfm is told at once, while
 * RepeatedRooms gathers names and lines and is asked for its warnings only after the last row.
 * Those of the systems, drawn from their figures, come at the end.
 */
#include "schedule/schedule_warnings.h"

#include <utility>

#include "schedule/computed_columns.h"
#include "schedule/display_text.h"
#include "schedule/system_row.h"
#include "schedule/wording.h"

namespace schedule {
namespace {

// Y above 0.9: the system takes in nearly all outdoor air, often a room's supply too small.
const mpq_class kMostOutdoorAir(9, 10);

std::string SystemNameOf(const SystemFigures& system) {
  return system.Name().empty() ? std::string("the unnamed system") : system.Name();
}

std::string CriticalRoomName(const CriticalRoom& critical) {
  return critical.room.name.empty() ? "on line " + std::to_string(critical.room.line)
                                    : critical.room.name;
}

}  // namespace

std::string ZeroAirflowWarning(const RowReading& reading) {
  // The airflow is judged by its text, so only one whose text is exactly 0 counts.
  if (reading.kind != RowKind::Room || reading.room.airflow.Text() != "0") {
    return {};
  }
  return "0 cfm of outdoor air";
}

void RepeatedRooms::Add(const RowReading& reading) {
  if ((reading.kind != RowKind::Room && reading.kind != RowKind::Bad) ||
      reading.room.name.empty()) {
    return;
  }
  const long line = reading.room.line;
  const auto [first, added] = firstLine_.try_emplace(reading.room.name, line);
  if (added) {
    return;
  }
  const auto [at, isNew] = repeatedAt_.try_emplace(reading.room.name, repeated_.size());
  if (isNew) {
    repeated_.push_back({reading.room.name, {first->second}});
  }
  repeated_[at->second].second.push_back(line);
}

std::vector<std::string> RepeatedRooms::Warnings() const {
  std::vector<std::string> warnings;
  for (const auto& [name, lines] : repeated_) {
    std::vector<std::string> shown;
    for (const long line : lines) {
      shown.push_back(std::to_string(line));
    }
    warnings.push_back("room " + name + " on lines " + Listed(shown, "and"));
  }
  return warnings;
}

std::vector<std::string> SystemWarnings(const AirSystems& systems) {
  std::vector<std::string> warnings;
  for (const SystemFigures& system : systems.Systems()) {
    // row.fractions is dereferenced unchecked below, so a system without fractions must not get
    // past here.
    if (!system.HasFigures() || !system.HasFractions()) {
      continue;
    }
    const SystemRow row = RowOf(system, systems.WithSupply(), systems.WithDesign());
    if (row.fractions->y > kMostOutdoorAir) {
      warnings.push_back(SystemNameOf(system) + " takes in " + WholeHalfUp(row.fractions->y * 100) +
                         "% outdoor air; its critical room " +
                         CriticalRoomName(row.fractions->critical) +
                         " has Z = " + ThreeDecimals(row.fractions->z));
    }
    // The margin is negative here and is negated to show the shortfall: 30,000 against 30,385
    // gives -385, told as 385. One system can get both warnings.
    if (row.BelowIntake()) {
      warnings.push_back(SystemNameOf(system) + " takes in " + Grouped(WholeHalfUp(*row.design)) +
                         " cfm of outdoor air, " + Grouped(WholeHalfUp(-*row.margin)) +
                         " cfm below the " + Grouped(row.intake.get_str()) + " cfm it needs");
    }
  }
  return warnings;
}

std::vector<std::string> ScheduleWarnings(const ScheduleDocument& document,
                                          const AirSystems& systems) {
  std::vector<std::string> warnings;
  RepeatedRooms repeated;
  for (const ScheduleRow& row : document.rows) {
    if (const std::string zero = ZeroAirflowWarning(row.reading); !zero.empty()) {
      warnings.push_back("line " + std::to_string(row.row.line) + ": " + zero);
    }
    repeated.Add(row.reading);
  }
  for (std::vector<std::string> more : {repeated.Warnings(), SystemWarnings(systems)}) {
    warnings.insert(warnings.end(), more.begin(), more.end());
  }
  return warnings;
}

}  // namespace schedule
