#pragma once

#include <string>

#include "schedule/row_reading.h"

// How the printed report names things of a schedule. Its figures and fields are shown as the
// window shows them: schedule/display_text.h.
namespace report {

// How the report names a room: its Room column, or "line N" where that is empty.
std::string RoomLabel(const schedule::Room& room);

}  // namespace report
