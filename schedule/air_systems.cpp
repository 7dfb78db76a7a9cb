/*
 * Collects systems by adding the rows' readings in file order, which sets the systems' order, and
 * picks out the names of those lacking figures.
 */
#include "schedule/air_systems.h"

namespace schedule {

std::vector<std::string> AirSystems::WithoutFigures() const {
  std::vector<std::string> names;
  for (const SystemFigures& system : Systems()) {
    if (!system.HasFigures()) {
      names.push_back(system.Name());
    }
  }
  return names;
}

AirSystems SystemsOf(const ScheduleRows& rows, bool withSupply, bool withDesign) {
  AirSystems systems(withSupply, withDesign);
  for (const ScheduleRow& row : rows) {
    systems.Add(row.reading);
  }
  return systems;
}

}  // namespace schedule
