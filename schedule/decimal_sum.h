#pragma once

#include <gmpxx.h>

#include <optional>

#include "schedule/exact_decimal.h"

namespace schedule {

// A sum of decimals taken in and out, exact: in 128 bits while the figures fit, counted in the
// least power of ten among them, and on rationals past that: a rational sum for each room costs
// more than reading the room (bench/rooms_bench, bench/schedule_bench --systems).
class DecimalSum {
 public:
  void Add(const ExactDecimal& value);
  void Subtract(const ExactDecimal& value);
  mpq_class Value() const;

 private:
  __extension__ typedef unsigned __int128 Wide;

  // False where the figures outgrow the word.
  bool Change(const ExactDecimal& value, bool add);

  Wide units_ = 0;
  long exponent_ = 0;  // of the units: 10^exponent_ each
  std::optional<mpq_class> exact_;
};

}  // namespace schedule
