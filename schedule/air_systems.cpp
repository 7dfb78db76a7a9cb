#include "schedule/air_systems.h"

namespace schedule {

void AirSystems::Add(const RowReading& reading) {
  const std::size_t row = rows_++;
  if (reading.kind != RowKind::Room && reading.kind != RowKind::Bad) {
    return;
  }
  const auto [found, added] = index_.try_emplace(SystemKey(reading.room.system), systems_.size());
  if (added) {
    systems_.emplace_back(reading.room.system);
  }
  systems_[found->second].Add(reading, row);
}

std::vector<std::string> AirSystems::WithoutFigures() const {
  std::vector<std::string> names;
  for (const SystemFigures& system : systems_) {
    if (!system.HasFigures()) {
      names.push_back(system.Name());
    }
  }
  return names;
}

AirSystems SystemsOf(std::span<const ScheduleRow> rows, bool withSupply, bool withDesign) {
  AirSystems systems(withSupply, withDesign);
  for (const ScheduleRow& row : rows) {
    systems.Add(row.reading);
  }
  return systems;
}

}  // namespace schedule
