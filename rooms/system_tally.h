#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/schedule_reading.h"
#include "schedule/schedule_rows.h"
#include "schedule/system_figures.h"
#include "schedule/zone_system.h"

namespace rooms {

// The air systems of a schedule kept up to date as its rows change: the schedule library's
// SystemFigures for each, and the rows each holds, in order. An edit takes the row out of the
// system it was in and puts it into the one it is in now, touching those two alone. Memory
// grows by a row number for each room: 4 bytes, against a system's figures for each block of
// rows (1,000,000 rooms open in 744 MB: bench/rooms_bench). Rooms rated by a table of the
// combined shape are summed besides by the multiple-zone procedure, system for system.
class SystemTally {
 public:
  SystemTally(const schedule::ScheduleRows& rows, bool withSupply, bool combined = false);

  // The row at this position changed; before is what it was read as until then. Reads the row as
  // it stands now.
  void RowChanged(const schedule::ScheduleRows& rows, std::size_t row,
                  const schedule::RowReading& before);

  // The rows moved, none of the system's rows gone (take them out first, as a change to a
  // blank row): the row at i is now at newPositionOf[i]. Keeps the systems' order.
  void Renumber(const std::vector<std::uint32_t>& newPositionOf);
  // Has the next look at Touched() see these systems, after changes of many rows; every system,
  // where one of the changes added, removed or reordered systems.
  void Touch(std::vector<std::size_t> positions, bool reordered);

  bool WithSupply() const { return withSupply_; }
  // In the order each first appears, as the command line lists them.
  const std::vector<schedule::SystemFigures>& Systems() const { return systems_; }
  // Beside Systems(), the same systems by the multiple-zone procedure, where the rooms are rated
  // by a table of the combined shape; none otherwise.
  bool Combined() const { return combined_; }
  const std::vector<schedule::ZoneSystemFigures>& ZoneSystems() const { return zoneSystems_; }
  // The positions in Systems() that the last change touched; all of them after a change that
  // added, removed or reordered systems.
  const std::vector<std::size_t>& Touched() const { return touched_; }
  bool Reordered() const { return reordered_; }

 private:
  std::size_t PositionOf(std::string_view system);
  void Add(const schedule::ScheduleRows& rows, std::size_t position, std::size_t row);
  void Settle(const schedule::ScheduleRows& rows, std::size_t position);
  bool OutOfOrder(std::size_t position) const;
  void Reorder();

  bool withSupply_;
  bool combined_;
  std::vector<schedule::SystemFigures> systems_;
  std::vector<schedule::ZoneSystemFigures> zoneSystems_;  // beside systems_, where combined_
  // Beside systems_: the rows of each, rooms and bad rows, by position. 32 bits halve what a
  // size_t would take.
  std::vector<std::vector<std::uint32_t>> members_;
  std::unordered_map<std::string, std::size_t> index_;  // positions by key
  std::vector<std::size_t> touched_;
  bool reordered_ = false;
};

// The system a row counts in, by the key that makes names differing only in case one system;
// none for a row that is no room.
std::optional<std::string> SystemKeyOf(const schedule::RowReading& reading);

}  // namespace rooms
