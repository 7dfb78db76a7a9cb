#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/columns.h"
#include "schedule/name_match.h"
#include "schedule/zone_procedure.h"

namespace schedule {

// A room's airflow by a table of the combined shape, or what keeps it from one.
struct ZoneReading {
  std::shared_ptr<const ZoneAirflow> zone;  // shared, as the room holds it
  std::string message;
  std::optional<std::size_t> column;  // the field at fault, where one is
};

// The field of a column of the row, blanks at its ends gone; empty where there is none.
using FieldOfRow = std::function<std::string_view(std::optional<std::size_t>)>;

// Reads the quantities that the entry's rates need (People, the area, Rooms; Quantity where the
// entry has one rate that is not 0) and Ez, and works out Vbz and Voz in the columns' units.
ZoneReading ReadZone(const TableEntry& entry, RateUnits tableUnits, const Columns& columns,
                     const FieldOfRow& field);

// The supply of the room in the output's units: the schedule gives it in cfm.
mpq_class SupplyIn(const ExactDecimal& supplyCfm, RateUnits units);

}  // namespace schedule
