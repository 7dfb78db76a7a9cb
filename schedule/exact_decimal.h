#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

#include "schedule/whole_cfm.h"
#include "ventilation/number_scan.h"

namespace schedule {

// A number from 0 up exactly as it is written in decimal: its digits (no leading zeros; none
// for zero) times ten to a power. "8.2" is 82 x 10^-1 and "1.5e3" 15 x 10^2: no binary
// rounding, so that 8.2 people at 15 cfm give 123 cfm, not 122.
struct ExactDecimal {
  std::string digits;
  long exponent = 0;

  // The value lies within the range of doubles: no larger than the largest, and zero or no
  // smaller than the least.
  bool WithinDoubleRange() const;
  mpq_class Rational() const;
};

// The exact value of a number text that the scanner read whole, without sign or blanks inside
// ("12", "8.25", ".5", "1e3"); nothing for any other text.
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text,
                                             const ventilation::NumberScan& scan);
std::optional<ExactDecimal> ReadExactDecimal(std::string_view text);

// The whole part of quantity x rate, exact; nothing when it lies beyond the largest double.
std::optional<WholeCfm> WholeProduct(const ExactDecimal& quantity, const ExactDecimal& rate);

// Whether value < airflow, exactly.
bool IsBelow(const ExactDecimal& value, const WholeCfm& airflow);

// airflow / value to three places, rounded half up ("0.133"); value is not 0.
std::string QuotientToThreePlaces(const WholeCfm& airflow, const ExactDecimal& value);

}  // namespace schedule
