#pragma once

#include <gmpxx.h>

#include <string>
#include <string_view>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/row_reading.h"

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

// A fraction from 0 on with three decimals, rounded half up: "0.150".
std::string ThreeDecimals(const mpq_class& value);

// A value rounded half up to a whole number: "7712" for 7711.666...
std::string WholeHalfUp(const mpq_class& value);

// A room's computed columns: Basis, Rate, Airflow (cfm) and, withSupply, Z (empty where the
// room's supply is empty or 0).
std::vector<std::string> RoomComputedTexts(const Room& room, bool withSupply);

// A system's row of the systems table; supply figures only where systems.WithSupply().
std::vector<std::string> SystemRowTexts(const SystemFigures& system, bool withSupply);

// The systems' Total row: the sums of the rooms, outdoor air, supply and intake.
std::vector<std::string> SystemsTotalTexts(const std::vector<SystemFigures>& systems,
                                           bool withSupply);

}  // namespace schedule
