#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "schedule/schedule_reading.h"
#include "schedule/schedule_rows.h"
#include "schedule/system_figures.h"
#include "schedule/systems_in_order.h"

namespace schedule {

// The schedule's systems in the order each first appears, built a row at a time as a schedule
// is read. Memory grows with the number of systems, not of rooms.
class AirSystems {
 public:
  // With supply, the schedule has a supply column and each room gives its design supply
  // airflow Vsz; without, only the rooms and their outdoor air are summed.
  // withDesign, the schedule has a design outdoor air column.
  explicit AirSystems(bool withSupply, bool withDesign = false)
      : withSupply_(withSupply), withDesign_(withDesign) {}

  // A row below the header: rooms and bad rows count in their system, others in none.
  void Add(const RowReading& reading) { systems_.Add(reading); }

  bool WithSupply() const { return withSupply_; }
  bool WithDesign() const { return withDesign_; }
  const std::vector<SystemFigures>& Systems() const { return systems_.Systems(); }
  // The names of the systems with a bad room, in order.
  std::vector<std::string> WithoutFigures() const;

 private:
  bool withSupply_;
  bool withDesign_;
  SystemsInOrder<SystemFigures> systems_;
};

// The systems of these rows, in the order each first appears.
AirSystems SystemsOf(const ScheduleRows& rows, bool withSupply, bool withDesign = false);

}  // namespace schedule
