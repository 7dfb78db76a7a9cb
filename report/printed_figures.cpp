#include "report/printed_figures.h"

namespace report {

// The line number stands in, so the label is never empty.
std::string RoomLabel(const schedule::Room& room) {
  return room.name.empty() ? "line " + std::to_string(room.line) : room.name;
}

}  // namespace report
