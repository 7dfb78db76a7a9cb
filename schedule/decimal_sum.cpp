/*
 * Add and Subtract first try Change, which works on units_ and exponent_. When it refuses, it has
 * already carried the old sum into exact_, and the caller applies the value there. The switch is
 * one way: once exact_ is set, the word is not read again.
 */
#include "schedule/decimal_sum.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "schedule/wide_decimal.h"

namespace schedule {

void DecimalSum::Add(const ExactDecimal& value) {
  if (exact_ || !Change(value, true)) {
    *exact_ += value.Rational();
  }
}

void DecimalSum::Subtract(const ExactDecimal& value) {
  if (exact_ || !Change(value, false)) {
    *exact_ -= value.Rational();
  }
}

bool DecimalSum::Change(const ExactDecimal& value, bool add) {
  const auto digits = DigitsWord(value.digits);
  std::optional<Wide> units = units_;
  if (digits && value.exponent < exponent_) {
    // Adding 5005 x 10^-1 to 3 restates the 3 as 30 tenths, giving 5035 and exponent -1.
    units = TimesPowerOfTen(units_, exponent_ - value.exponent);
  }
  const long exponent = std::min(exponent_, value.exponent);
  const auto term = digits ? TimesPowerOfTen(*digits, value.exponent - exponent) : std::nullopt;
  Wide sum = 0;
  // The word is unsigned, so a difference below zero overflows too and goes to rationals, which
  // carry the sign.
  if (!digits || value.exponent < -60 || !units || !term ||
      (add ? __builtin_add_overflow(*units, *term, &sum)
           : __builtin_sub_overflow(*units, *term, &sum))) {
    // Value() must still see the old units_ and exponent_, so neither is assigned before this.
    exact_ = Value();  // from here on on rationals
    return false;
  }
  units_ = sum;
  exponent_ = exponent;
  return true;
}

mpq_class DecimalSum::Value() const {
  if (exact_) {
    return *exact_;
  }
  // High half first, matching the word order of 1 passed to mpz_import.
  const std::uint64_t halves[] = {static_cast<std::uint64_t>(units_ >> 64),
                                  static_cast<std::uint64_t>(units_)};
  mpz_class units;
  mpz_import(units.get_mpz_t(), 2, 1, sizeof halves[0], 0, 0, halves);
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent_)));
  mpq_class value = exponent_ < 0 ? mpq_class(units, power) : mpq_class(units * power);
  value.canonicalize();
  return value;
}

}  // namespace schedule
