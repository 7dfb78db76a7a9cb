#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "schedule/schedule_reading.h"

// What finds a room on the drawings beyond its Room column: the schedule's own room-name,
// floor and area columns, where it has them, and the occupant density they give.
namespace report {

struct PlaceColumns {
  std::optional<std::size_t> name;   // "Room Name", "Name", "Space Name" or "Description"
  std::optional<std::size_t> floor;  // "Floor" or "Level"
  std::optional<std::size_t> area;   // the area column, whether or not it is the quantity's
};

PlaceColumns PlaceColumnsOf(const schedule::ScheduleHead& head);

// The field of row in column, blanks at the ends gone; empty where there is no such column.
std::string_view FieldOf(const schedule::CsvRow& row, std::optional<std::size_t> column);

// The room's area as written (a room rated per area has its quantity), where the schedule has
// an area column.
std::string_view AreaOf(const schedule::CsvRow& row, const schedule::Room& room,
                        const PlaceColumns& columns);

// People per 1,000 sq.ft. of a room rated per person, to one place: "66.7"; empty for another
// room or an area that is not a number above 0.
std::string DensityOf(const schedule::Room& room, std::string_view area);

}  // namespace report
