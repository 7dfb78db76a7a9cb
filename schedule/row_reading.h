#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "schedule/columns.h"
#include "schedule/csv_input.h"
#include "schedule/exact_decimal.h"
#include "schedule/name_match.h"
#include "schedule/whole_cfm.h"
#include "schedule/zone_procedure.h"

namespace schedule {

// What a row below the header is.
enum class RowKind {
  Blank,         // nothing but blanks: passed over
  EarlierTotal,  // the total row of an earlier run of this program: written anew
  SheetTotal,    // a spreadsheet's own total ("TOTAL,,,,55,1700"): not a room
  Note,          // text in one field, not a field of a room ("Notes:", a footnote): not a room
  Heading,       // a section's name alone ("FIRST FLOOR"): not a room
  Room,
  Bad,  // meant as a room, but its airflow can't be worked out
};

// A room as read: where it stands, what it is called, its entry of the table and its exact
// outdoor airflow Voz.
struct Room {
  long line = 0;
  std::string name;    // its Room column, blanks at the ends gone; empty without one
  std::string system;  // its System column, likewise
  const TableEntry* entry = nullptr;
  std::string quantityText;  // the quantity as written, blanks at the ends gone
  ExactDecimal quantity;
  WholeCfm airflow;
  // Its design supply airflow Vsz, where the schedule has a supply column and the field is not
  // empty: never below the airflow.
  std::optional<ExactDecimal> supply;
  // The outdoor air scheduled for its air handler, where the schedule has a design outdoor air
  // column and the field is not empty.
  std::optional<ExactDecimal> design;
  // Its figures by a table of the combined shape: Vbz and Voz, with airflow Voz rounded up.
  // Held apart and shared, for most schedules have none: in place, they would take half of each
  // room's memory (344 of 616 bytes), 40 MB of a 100,000-room report's peak (bench/report_bench),
  // and each copy of a room on its way to the outputs would copy a dozen fractions
  // (bench/schedule_bench).
  std::shared_ptr<const ZoneAirflow> zone;
};

struct RowReading {
  RowKind kind = RowKind::Blank;
  Room room;            // of a Room
  std::string message;  // of a Bad row: what is wrong, and where it can tell, what to write
  std::optional<std::size_t> column;  // of a Bad row: the field at fault, where one is
  // Of a Room: what was read in a way that may not be what was meant, to be told beside it
  // ("1.250 read as 1.25; if it means 1250, write 1250"); none for most rows.
  std::vector<std::string> notes;
};

struct RowRules {
  // An empty supply is a fault: sizing the systems needs every room's supply. Rooms alone do
  // not, so that a schedule whose supplies are not designed yet still runs.
  bool supplyRequired = false;
  // The rate table the rooms are rated by; the built-in table where nothing is given.
  const RateLookup* rates = nullptr;
  // The units of the computed airflows by a table of the combined shape; the table's where
  // nothing is given.
  std::optional<RateUnits> units = std::nullopt;
};

// How the header of a schedule read by these rules is read.
HeaderRules HeaderRulesOf(const RowRules& rules);

// Reads one row of a schedule, with the columns of its header. A pure function: it writes and
// says nothing, and the row's message is for the caller to tell.
RowReading ReadRow(const CsvRow& row, const Columns& columns, char separator,
                   const RowRules& rules = {});

// A room's Z = Voz / Vsz; nothing where its supply is not given or is 0.
std::optional<mpq_class> RoomFraction(const Room& room);

}  // namespace schedule
