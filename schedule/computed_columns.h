#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/row_reading.h"
#include "schedule/system_row.h"
#include "schedule/zone_system.h"

// The texts of every figure the program computes, as the CSV outputs write them: the report and
// the window show the same texts, so that none can disagree with another.
namespace schedule {

inline constexpr std::string_view kSystemsHeader[] = {
    "System",
    "Rooms",
    "Outdoor Air (cfm)",
    "Supply Air (cfm)",
    "X",
    "Critical Room",
    "Critical Line",
    "Z",
    "Y",
    "Outdoor Air Intake (cfm)",
};

// Where the schedule has a design outdoor air column, the systems table ends with these.
inline constexpr std::string_view kDesignSystemColumns[] = {"Design Outdoor Air (cfm)",
                                                            "Margin (cfm)"};

// The systems table's header: kSystemsHeader, then kDesignSystemColumns withDesign.
std::vector<std::string_view> SystemsHeader(bool withDesign);

// The systems table by a table of the combined shape, in its units.
std::vector<std::string> ZoneSystemsHeader(RateUnits units);
// A system's row of it, where the system has figures.
std::vector<std::string> ZoneSystemRowTexts(const ZoneSystemFigures& system, EvMethod method,
                                            bool withSupply);
// Its Total row: the rooms, and Vou, Vps and Vot as written, summed.
std::vector<std::string> ZoneSystemsTotalTexts(const std::vector<ZoneSystemFigures>& systems,
                                               EvMethod method, bool withSupply);

// A fraction from 0 on with three decimals, rounded half up: "0.150".
std::string ThreeDecimals(const mpq_class& value);

// A value rounded half up to a whole number: "7712" for 7711.666...
std::string WholeHalfUp(const mpq_class& value);

// A room's Z to three places; empty where its supply is not given or is 0.
std::string ZText(const Room& room);

// A room's computed columns by a table of the combined shape: Vbz, Voz and, withSupply, Z
// (empty where the room's supply is empty or 0).
std::vector<std::string> ZoneComputedTexts(const Room& room, bool withSupply);

// A room's computed columns: Basis, Rate, Airflow (cfm) and, withSupply, Z (empty where the
// room's supply is empty or 0).
std::vector<std::string> RoomComputedTexts(const Room& room, bool withSupply);
// One of them, by its place, without working out the others: a sort by a computed column reads
// it for every room, and Z alone costs a division (bench/rooms_bench).
std::string RoomComputedText(const Room& room, bool withSupply, std::size_t column);

// A system's row of the systems table.
std::vector<std::string> SystemRowTexts(const SystemRow& row);

// The systems' Total row: the sums of the rooms, outdoor air, supply and intake.
std::vector<std::string> SystemsTotalTexts(const SystemsTotal& total);

}  // namespace schedule
