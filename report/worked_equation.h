#pragma once

#include <string>
#include <string_view>

#include "schedule/system_row.h"

namespace report {

// A system's multiple-spaces equation worked with its own figures, for a reviewer to key in:
//   AHU-1: Vot = Von / (1 + Von / Vst - Voz / Vsz) = 1,500 / (1 + 1,500 / 10,000 - 300 / 1,000)
//   = 1,765 cfm, rounded up.
//   X = 0.150, Z = 0.300 (room 101, Open Office), Y = 0.176 (to three places).
// Every figure of the equation is exact (Von and Voz whole, a supply with the decimals it has),
// so that the printed figures keyed in give the printed intake once rounded up; the ratios of
// the systems table follow on a line of their own, rounded, for reading. Without supplies or
// with no supply air, it says why there is no fraction. name is how the report names the
// system; criticalName is the critical room's name from a room-name column, empty without one.
std::string WorkedEquation(const schedule::SystemRow& system, std::string_view name,
                           std::string_view criticalName = {});

}  // namespace report
