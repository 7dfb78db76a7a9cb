#pragma once

#include <string>
#include <string_view>

#include "schedule/system_row.h"

namespace report {

// A system's multiple-spaces equation worked with its own figures, for a reviewer to follow:
//   AHU-1: X = 1,500 / 10,000 = 0.150; Z = 300 / 1,000 = 0.300 (room 101);
//   Y = 0.150 / (1 + 0.150 - 0.300) = 0.176; Vot = 1,500 / (1 + 0.150 - 0.300) = 1,765 cfm,
//   rounded up.
// X, Z, Y and Vot are the figures of the systems table; Von, Vst and the critical room's
// airflows are given exactly. Without supplies or with no supply air, it says why there is no
// fraction. name is how the report names the system.
std::string WorkedEquation(const schedule::SystemRow& system, std::string_view name);

}  // namespace report
