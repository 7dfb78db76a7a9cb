/*
 * Turns text into doubles, singles and list positions, and turns those back into text. Reading
 * goes in two steps: ScanNumber finds where the number lies, then ParseBody hands the unsigned
 * characters to std::from_chars and puts the sign back. Quantities and list positions tolerate
 * blanks and trailing text, while a coordinate must be a number from end to end. A failure travels
 * back as a Conversion error, which has to be tested before the value is used.
 */
#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>

#include "text.h"

namespace ventilation {
namespace {

// from_chars reports too large and too small alike as out of range; the decimal exponent of
// the leading significant digit tells the two apart.
bool IsBeyondRange(std::string_view body) {
  // Digits stop being added once the exponent reaches this bound, so a pasted exponent of
  // thousands of digits cannot overflow long long; the bound still outweighs a mantissa of any
  // realistic length.
  constexpr long long kSaturation = 1'000'000'000'000'000LL;
  // find gives npos, the largest value, for a letter that is absent, so min picks the marker that
  // is there and stays npos when there is none.
  const auto marker = std::min(body.find('e'), body.find('E'));
  const std::string_view mantissa = body.substr(0, marker);
  const auto point = mantissa.find('.');
  const std::string_view integer = mantissa.substr(0, point);
  long long leading = 0;  // the power of ten of the leading significant digit, plus one
  if (const auto first = integer.find_first_not_of('0'); first != std::string_view::npos) {
    // "00123" has its first nonzero digit at 2, so this is 5 - 2 = 3: the value is 0.123 x 10^3.
    leading = static_cast<long long>(integer.size() - first);
  } else if (point != std::string_view::npos) {
    const auto first = mantissa.find_first_not_of('0', point + 1);
    if (first == std::string_view::npos) {
      return false;  // zero
    }
    // "0.001" has its point at 1 and its first nonzero digit at 4, so this is -(4 - 1 - 1) = -2:
    // 0.1 x 10^-2.
    leading = -static_cast<long long>(first - point - 1);
  } else {
    return false;
  }
  long long exponent = 0;
  bool exponentNegative = false;
  if (marker != std::string_view::npos) {
    for (const char c : body.substr(marker + 1)) {
      if (c == '-') {
        exponentNegative = true;
      } else if (IsDigit(c) && exponent < kSaturation) {
        exponent = exponent * 10 + (c - '0');
      }
    }
  }
  // from_chars has already refused the number, so it is either huge or tiny and the sign of the
  // sum settles which: "1e400" gives 1 + 400 = 401, "1e-400" gives 1 - 400 = -399.
  return leading + (exponentNegative ? -exponent : exponent) > 0;
}

// Correctly rounded decimal-to-binary of a prefix body; too small rounds to zero.
template <typename Float>
Conversion<Float> ParseBody(std::string_view body, bool negative) {
  Float magnitude{};
  const auto result = std::from_chars(body.data(), body.data() + body.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    if (IsBeyondRange(body)) {
      return ConversionError::OutOfRange;
    }
    magnitude = 0;
  } else if (result.ec != std::errc{}) {
    return ConversionError::NotANumber;
  }
  // The sign is applied last because from_chars does not accept a leading "+"; "-0" gives negative
  // zero.
  return negative ? -magnitude : magnitude;
}

}  // namespace

Conversion<double> NumberFromText(std::string_view text) {
  return NumberFromScan(text, ScanNumber(text, true));
}

// The scan must come from this same text, since its positions index into it.
Conversion<double> NumberFromScan(std::string_view text, const NumberScan& scan) {
  if (!scan.hasDigit) {
    return 0.0;
  }
  const std::string_view body = NumberBody(text, scan);
  if (!scan.blankInside) {
    return ParseBody<double>(body, scan.negative);
  }
  std::string kept;  // copied only where blanks stand inside the number
  // from_chars would stop at the blank and read "1 2" as 1; with the blank removed it reads 12.
  std::remove_copy_if(body.begin(), body.end(), std::back_inserter(kept),
                      [](char c) { return kQuantityBlanks.find(c) != std::string_view::npos; });
  return ParseBody<double>(kept, scan.negative);
}

std::string PlainTextFromNumber(double value) {
  std::array<char, 32> buffer{};
  const auto format =
      std::fabs(value) < 1e15 ? std::chars_format::fixed : std::chars_format::scientific;
  const auto end = std::to_chars(buffer.begin(), buffer.end(), value, format).ptr;
  return std::string(buffer.begin(), end);
}

double WholePart(double value) {
  return std::floor(value);
}

// The value must be finite, because the long form is cut at the "e" that to_chars writes;
// WholeAirflow refuses a product that is not.
std::string DisplayTextFromNumber(double whole) {
  std::array<char, 64> buffer{};
  const double magnitude = std::fabs(whole);
  // The first place belongs to the sign. Negative zero is not below zero, so it shows as " 0".
  std::string text(whole < 0 ? "-" : " ");
  if (magnitude < 1e15) {
    const auto end =
        std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::fixed, 0).ptr;
    return text.append(buffer.begin(), end);
  }
  // "d.dddddddddddddde+XX": the first digit, the 14 after it, the exponent.
  const auto end =
      std::to_chars(buffer.begin(), buffer.end(), magnitude, std::chars_format::scientific, 14).ptr;
  const std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.begin()));
  const auto marker = scientific.find('e');
  std::string_view mantissa = scientific.substr(0, marker);
  // 10^15 arrives as "1.00000000000000"; dropping the zeros leaves "1.", and the bare point goes
  // next. 1.5 x 10^20 keeps "1.5" and becomes " 1.5E+20".
  mantissa = mantissa.substr(0, mantissa.find_last_not_of('0') + 1);
  if (mantissa.back() == '.') {
    mantissa.remove_suffix(1);
  }
  return text.append(mantissa).append("E").append(scientific.substr(marker + 1));
}

Conversion<std::int16_t> ListPositionFromText(std::string_view text) {
  const auto number = NumberFromText(text);
  if (!number) {
    return number.error();
  }
  const double value = *number;
  const double below = std::floor(value);
  const double fraction = value - below;
  double rounded = below;
  // A half goes up only from an odd floor: 2.5 stays 2, 3.5 becomes 4, and -2.5, whose floor is
  // -3, becomes -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
    rounded = below + 1.0;
  }
  // Tested after rounding, so 32767.4 passes and 32767.5 fails, and before the cast, which is
  // undefined for a value that int16_t cannot hold.
  if (rounded < -32768.0 || rounded > 32767.0) {
    return ConversionError::OutOfRange;
  }
  return static_cast<std::int16_t>(rounded);
}

std::string TextFromListPosition(std::int16_t position) {
  return std::to_string(position);
}

std::string TextFromCoordinate(float coordinate) {
  if (!std::isfinite(coordinate)) {
    return "0";
  }
  // Without this branch the shortest form of 1000000 would be "1e+06".
  if (std::fabs(coordinate) < 1e7F && std::floor(coordinate) == coordinate) {
    return std::to_string(static_cast<long>(coordinate));
  }
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.begin(), buffer.end(), coordinate).ptr;
  return std::string(buffer.begin(), end);
}

Conversion<float> CoordinateFromText(std::string_view text) {
  const std::string_view number = TrimEnds(text, " ");
  const NumberScan scan = ScanNumber(number, false);
  // An end short of the text's end means something was left over: "1 2" stops at 1 of 3 and fails.
  // Positions count from the trimmed text, so the body is cut from that too.
  if (!scan.hasDigit || scan.end != number.size()) {
    return ConversionError::NotANumber;
  }
  return ParseBody<float>(NumberBody(number, scan), scan.negative);  // no blanks inside
}

}  // namespace ventilation
