#include "schedule/display_text.h"

#include <algorithm>

#include "schedule/computed_columns.h"
#include "schedule/field_text.h"

namespace schedule {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits of a whole number with a comma before every group of three from the right.
std::string GroupedWhole(std::string_view digits) {
  std::string text;
  text.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) {
      text.push_back(',');
    }
    text.push_back(digits[i]);
  }
  return text;
}

// The code points of Windows-1252's bytes 0x80 to 0x9F; above them it is Latin-1, as below.
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined there and stand for themselves, as in Latin-1.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

char32_t Windows1252(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char32_t{byte};
}

// Code points of Windows-1252 all lie below U+10000: three bytes at most.
void AppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (code >> 6)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xE0 | (code >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

}  // namespace

std::string Grouped(std::string_view number) {
  const std::size_t point = number.find('.');
  const std::string_view whole = number.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  const bool plain = !whole.empty() && std::all_of(whole.begin(), whole.end(), IsDigit) &&
                     std::all_of(fraction.begin(), fraction.end(), IsDigit);
  if (!plain) {
    return std::string(number);
  }
  std::string text = GroupedWhole(whole);
  if (point != std::string_view::npos) {
    text.append(".").append(fraction);
  }
  return text;
}

std::string DecimalText(const ExactDecimal& value) {
  if (value.digits.empty()) {
    return "0";
  }
  std::string digits = value.digits;
  if (value.exponent >= 0) {
    digits.append(static_cast<std::size_t>(value.exponent), '0');
    return Grouped(digits);
  }
  const auto places = static_cast<std::size_t>(-value.exponent);
  if (digits.size() <= places) {
    digits.insert(0, places - digits.size() + 1, '0');
  }
  digits.insert(digits.size() - places, ".");
  // Trailing zeros of the fraction say nothing: "500.50" is 500.5.
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.back() == '.') {
    digits.pop_back();
  }
  return Grouped(digits);
}

std::string DecimalText(const mpq_class& value) {
  // A denominator of only twos and fives ends in decimals: scaling by ten clears one of each.
  mpq_class scaled = value;
  long exponent = 0;
  constexpr long kMostPlaces = 64;
  while (scaled.get_den() != 1 && exponent > -kMostPlaces) {
    scaled *= 10;
    --exponent;
  }
  if (scaled.get_den() != 1 || scaled < 0) {
    return ThreeDecimals(value);
  }
  const std::string digits = scaled.get_num().get_str();
  return DecimalText(ExactDecimal{digits == "0" ? "" : digits, exponent});
}

std::optional<std::string> TitleLine(const std::vector<std::string>& fields) {
  std::vector<std::string_view> shown;
  for (const std::string& field : fields) {
    const std::string_view text = TrimBlanks(field);
    if (!text.empty()) {
      shown.push_back(text);
    }
  }
  if (shown.empty() || (shown.size() == 1 && shown.front().starts_with("sep="))) {
    return std::nullopt;
  }
  std::string line(shown.front());
  for (std::size_t i = 1; i < shown.size(); ++i) {
    line.append(i == 1 ? ": " : ", ").append(shown[i]);
  }
  return line;
}

std::string_view OneOrMany(std::size_t count, std::string_view one, std::string_view many) {
  return count == 1 ? one : many;
}

std::string GroupedCount(std::size_t count, std::string_view one, std::string_view many) {
  return Grouped(std::to_string(count)) + " " + std::string(OneOrMany(count, one, many));
}

std::string Utf8Text(std::string_view field) {
  if (IsUtf8(field)) {
    return std::string(field);
  }
  std::string text;
  text.reserve(field.size() * 2);
  for (const char byte : field) {
    AppendUtf8(text, Windows1252(static_cast<unsigned char>(byte)));
  }
  return text;
}

}  // namespace schedule
