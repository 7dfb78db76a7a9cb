/*
 * Reads digits into machine words and scales them by powers of ten, giving nothing when the result
 * might not fit.
 */
#include "schedule/wide_decimal.h"

#include <charconv>

namespace schedule {

std::optional<std::uint64_t> DigitsWord(const std::string& digits) {
  // The largest 19-digit number, 10^19 - 1, is below 2^64; 20 digits may not be.
  if (digits.size() > 19) {
    return std::nullopt;
  }
  std::uint64_t word = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), word);
  return word;
}

std::optional<WideWord> TimesPowerOfTen(WideWord value, long power) {
  for (long i = 0; i < power; ++i) {
    if (__builtin_mul_overflow(value, WideWord{10}, &value)) {
      return std::nullopt;
    }
  }
  return value;
}

}  // namespace schedule
