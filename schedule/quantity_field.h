#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "schedule/exact_decimal.h"

namespace schedule {

// A schedule's quantity (and supply airflow) must be a number as a whole: digits with at most
// one point and an optional exponent, blanks at its ends. No sign, no units. The number's exact
// value, or a sentence about what (as "quantity") saying what is wrong and, where it can tell,
// what to write instead. A number past the range of doubles is refused. In a schedule separated
// by commas or tabs (separator), a number grouped by thousands exactly ("1,200", "12,345.5"),
// as spreadsheets write a cell with a thousands format, is read without its commas; where the
// comma is the decimal mark (a semicolon-separated schedule), it is not.
std::variant<ExactDecimal, std::string> ReadQuantityField(std::string_view field,
                                                          std::string_view what = "quantity",
                                                          char separator = ',');

// Where the comma is the decimal mark (separator ';'), a point followed by exactly three digits
// ("1.250") may have been meant to group thousands: it is read as a decimal point, and this says
// so ("1.250 read as 1.25; if it means 1250, write 1250"). Nothing for any other field.
std::optional<std::string> ThousandsPointNote(std::string_view field, char separator);

}  // namespace schedule
