#pragma once

#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/schedule_reading.h"
#include "schedule/schedule_rows.h"
#include "schedule/whole_cfm.h"
#include "schedule/zone_system.h"

namespace schedule {

// A schedule read whole into memory, for what needs all of it at once (a printed report, a
// window): the same reading as a streamed run, row for row.
struct ScheduleDocument {
  ScheduleHead head;
  ScheduleRows rows;  // every row below the header in order, blank ones too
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
  bool WithSupply() const { return head.columns.supply.has_value(); }
};

// The air systems of the schedule's rows as they stand.
AirSystems SystemsOf(const ScheduleDocument& document);

// The air systems of the schedule's rows by the multiple-zone procedure, where its rooms are
// rated by a table of the combined shape.
ZoneSystems ZoneSystemsOf(const ScheduleDocument& document);

// Hands the schedule to a consumer as a reading of its file would: the head, then every row.
void Replay(const ScheduleDocument& document, ScheduleConsumer& consumer);

// Reads the whole schedule; why it can't be used where it can't.
std::variant<ScheduleDocument, ReadStop> ReadScheduleDocument(std::FILE* input,
                                                              const RowRules& rules = {},
                                                              const SourceOptions& source = {});

}  // namespace schedule
