#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Decimal digits in 128-bit words, for the exact figures that fit one: most figures of every
// schedule do, and GMP's rationals are kept for the rest.
namespace schedule {

__extension__ typedef unsigned __int128 WideWord;

// The decimal digits as a word, where at most 19.
std::optional<std::uint64_t> DigitsWord(const std::string& digits);

// value x 10^power, for power from 0; nothing past 128 bits.
std::optional<WideWord> TimesPowerOfTen(WideWord value, long power);

}  // namespace schedule
