#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/schedule_reading.h"
#include "schedule/whole_cfm.h"

namespace schedule {

// A row below the header, as it stands and as it was read.
struct ScheduleRow {
  CsvRow row;
  RowReading reading;
};

// A schedule read whole into memory, for what needs all of it at once (a printed report, a
// window): the same reading as a streamed run, row for row.
struct ScheduleDocument {
  ScheduleHead head;
  std::vector<ScheduleRow> rows;  // every row below the header in order, blank ones too
  AirSystems systems{false};
  // Where the reading stopped before the end of the file (not CSV past there): the rows before
  // it are all there are.
  std::optional<ReadStop> stop;

  // Rooms and bad rows: everything meant as a room.
  std::size_t Rooms() const;
  std::size_t BadRows() const;
  // Every room good and the file read to its end: the figures are whole.
  bool Complete() const { return BadRows() == 0 && !stop; }
  // The sum of the good rooms' airflows.
  WholeCfm TotalAirflow() const;
  // The schedule sizes air handlers: it has a System or a supply column.
  bool HasSystems() const;
};

// The air systems of these rows, summed as a reading sums them: for rows that changed since
// they were read, or a part of a schedule's rows.
AirSystems SumSystems(std::span<const ScheduleRow> rows, bool withSupply);

// Reads the whole schedule; why it can't be used where it can't.
std::variant<ScheduleDocument, ReadStop> ReadScheduleDocument(std::FILE* input,
                                                              const RowRules& rules = {},
                                                              const SourceOptions& source = {});

}  // namespace schedule
