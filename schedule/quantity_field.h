#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "schedule/exact_decimal.h"

namespace schedule {

// A schedule's quantity (and supply airflow) must be a number as a whole: digits with at most
// one point and an optional exponent, blanks at its ends. No sign, no separators, no units. The
// number's exact value, or a sentence about what (as "quantity") saying what is wrong and,
// where it can tell, what to write instead. A number past the range of doubles is refused.
std::variant<ExactDecimal, std::string> ReadQuantityField(std::string_view field,
                                                          std::string_view what = "quantity");

}  // namespace schedule
