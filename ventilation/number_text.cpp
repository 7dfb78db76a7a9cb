#include "number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace ventilation {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Blanks, tabs and line feeds are dropped wherever they stand in a quantity text.
struct QuantityFiller {
  bool operator()(char c) const { return c == ' ' || c == '\t' || c == '\n'; }
};

// A coordinate text must be a number as a whole.
struct NoFiller {
  bool operator()(char /*c*/) const { return false; }
};

// One past the run of digits that starts at i; eight characters at a time where it can.
std::size_t SkipDigits(std::string_view text, std::size_t i) {
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
  constexpr std::uint64_t kSixes = 0x0606060606060606ULL;
  while (i + 8 <= text.size()) {
    std::uint64_t eight = 0;
    std::memcpy(&eight, text.data() + i, sizeof eight);
    if ((eight & kHigh) != kZeros || ((eight + kSixes) & kHigh) != kZeros) {
      break;
    }
    i += 8;
  }
  while (i < text.size() && IsDigit(text[i])) {
    ++i;
  }
  return i;
}

// Where the longest numeric prefix of a text lies: [sign] digits with at most one "." among
// them, then optionally "E" or "e", [sign], one or more digits.
struct NumberPrefix {
  std::size_t bodyStart = 0;  // first character after the sign
  std::size_t end = 0;        // one past the prefix
  bool negative = false;
  bool hasDigit = false;   // a digit before the exponent
  bool hasFiller = false;  // skipped characters stand inside the body
};

// Reads the text once, left to right. Runs of digits are skipped in bulk, since a pasted text
// may hold a great many of them.
template <typename Filler>
NumberPrefix ScanNumberPrefix(std::string_view text, Filler isFiller) {
  enum class State { Sign, Mantissa, ExponentSign, ExponentDigits };
  const std::size_t size = text.size();
  NumberPrefix prefix;
  State state = State::Sign;
  bool seenPoint = false;
  bool bodyStarted = false;
  bool fillerInBody = false;
  std::size_t i = 0;
  while (i < size) {
    const char c = text[i];
    if (isFiller(c)) {
      fillerInBody = fillerInBody || bodyStarted;
      ++i;
      continue;
    }
    if (state == State::Sign) {
      state = State::Mantissa;
      if (c == '+' || c == '-') {
        prefix.negative = c == '-';
        ++i;
        continue;
      }
    }
    if (!bodyStarted) {
      bodyStarted = true;
      prefix.bodyStart = i;
    }
    if (state == State::Mantissa) {
      if (IsDigit(c)) {
        prefix.hasDigit = true;
        i = SkipDigits(text, i);
      } else if (c == '.' && !seenPoint) {
        seenPoint = true;
        ++i;
      } else if (c == 'e' || c == 'E') {
        state = State::ExponentSign;  // the exponent counts only once a digit follows it
        ++i;
        continue;
      } else {
        break;
      }
    } else if (IsDigit(c)) {
      state = State::ExponentDigits;
      i = SkipDigits(text, i);
    } else if (state == State::ExponentSign && (c == '+' || c == '-')) {
      state = State::ExponentDigits;
      ++i;
      continue;
    } else {
      break;
    }
    prefix.end = i;
    prefix.hasFiller = fillerInBody;
  }
  if (!bodyStarted) {
    prefix.bodyStart = prefix.end = i;
  }
  return prefix;
}

// The body of the prefix (no sign) as one run of characters. Copies only where fillers stand
// inside it.
template <typename Filler>
std::string_view PrefixBody(std::string_view text, const NumberPrefix& prefix, Filler isFiller,
                            std::string& storage) {
  const std::string_view body = text.substr(prefix.bodyStart, prefix.end - prefix.bodyStart);
  if (!prefix.hasFiller) {
    return body;
  }
  storage.reserve(body.size());
  for (const char c : body) {
    if (!isFiller(c)) {
      storage.push_back(c);
    }
  }
  return storage;
}

// from_chars reports too large and too small alike as out of range; the decimal exponent of
// the leading significant digit tells the two apart.
bool IsBeyondRange(std::string_view body) {
  constexpr long long kSaturation = 1'000'000'000'000'000LL;
  const auto marker = std::min(body.find('e'), body.find('E'));
  const std::string_view mantissa = body.substr(0, marker);
  const auto point = mantissa.find('.');
  const std::string_view integer = mantissa.substr(0, point);
  long long leading = 0;  // the power of ten of the leading significant digit, plus one
  if (const auto first = integer.find_first_not_of('0'); first != std::string_view::npos) {
    leading = static_cast<long long>(integer.size() - first);
  } else if (point != std::string_view::npos) {
    const auto first = mantissa.find_first_not_of('0', point + 1);
    if (first == std::string_view::npos) {
      return false;  // zero
    }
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
  return negative ? -magnitude : magnitude;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Most quantity texts are a plain number, perhaps with something after it: from_chars then
// reads the same prefix as the full scan. Gives nothing where the scan must decide.
std::optional<Conversion<double>> PlainNumber(std::string_view text) {
  if (text.empty() || !(IsDigit(text.front()) || text.front() == '.')) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::invalid_argument) {
    return std::nullopt;
  }
  const bool allRead = end == text.data() + text.size();
  if (!allRead && (QuantityFiller{}(*end) || *end == '.' || *end == 'e' || *end == 'E')) {
    return std::nullopt;  // the number may go on past a filler, a point or an exponent marker
  }
  if (error == std::errc::result_out_of_range) {
    const std::string_view prefix(text.data(), static_cast<std::size_t>(end - text.data()));
    return IsBeyondRange(prefix) ? Conversion<double>(ConversionError::OutOfRange) : 0.0;
  }
  return value;
}

}  // namespace

Conversion<double> NumberFromText(std::string_view text) {
  if (auto plain = PlainNumber(text)) {
    return *std::move(plain);
  }
  const NumberPrefix prefix = ScanNumberPrefix(text, QuantityFiller{});
  if (!prefix.hasDigit) {
    return 0.0;
  }
  std::string storage;
  return ParseBody<double>(PrefixBody(text, prefix, QuantityFiller{}, storage), prefix.negative);
}

double WholePart(double value) {
  return std::floor(value);
}

std::string DisplayTextFromNumber(double whole) {
  std::array<char, 64> buffer{};
  const double magnitude = std::fabs(whole);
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
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
    rounded = below + 1.0;
  }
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
  if (std::fabs(coordinate) < 1e7F && std::floor(coordinate) == coordinate) {
    return std::to_string(static_cast<long>(coordinate));
  }
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.begin(), buffer.end(), coordinate).ptr;
  return std::string(buffer.begin(), end);
}

Conversion<float> CoordinateFromText(std::string_view text) {
  const std::string_view number = TrimBlanks(text);
  const NumberPrefix prefix = ScanNumberPrefix(number, NoFiller{});
  if (!prefix.hasDigit || prefix.end != number.size()) {
    return ConversionError::NotANumber;
  }
  std::string storage;
  return ParseBody<float>(PrefixBody(number, prefix, NoFiller{}, storage), prefix.negative);
}

}  // namespace ventilation
