#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/exact_decimal.h"
#include "schedule/row_reading.h"

// The figures of a printed report as people read them on paper: the same figures as the CSV
// outputs, with thousands separators. Free of Qt, so that anything showing a schedule can print
// its figures the same way.
namespace report {

// A plain decimal number with its whole part grouped by thousands: "10500.5" gives "10,500.5".
// Any other text (a name, "1e3", "") stands as it is.
std::string Grouped(std::string_view number);

// An exact decimal in plain digits, grouped: 5005 x 10^-1 gives "500.5", 15 x 10^2 "1,500".
std::string DecimalText(const schedule::ExactDecimal& value);

// A rational that ends in decimals (any sum of decimals does), in plain digits, grouped; one
// that does not, to three decimals.
std::string DecimalText(const mpq_class& value);

// How the report names a room: its Room column, or "line N" where that is empty.
std::string RoomLabel(const schedule::Room& room);

// A title row above the header as one line: "Project: Elm Street School" for the fields
// "Project" and "Elm Street School", a single field alone, the fields after the first joined by
// ", ". Nothing for a row of blanks or a "sep=" line.
std::optional<std::string> TitleLine(const std::vector<std::string>& fields);

}  // namespace report
