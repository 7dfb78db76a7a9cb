#include "report/printed_figures.h"

#include <algorithm>

#include "schedule/computed_columns.h"
#include "schedule/field_text.h"

namespace report {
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

std::string DecimalText(const schedule::ExactDecimal& value) {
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
    return schedule::ThreeDecimals(value);
  }
  const std::string digits = scaled.get_num().get_str();
  return DecimalText(schedule::ExactDecimal{digits == "0" ? "" : digits, exponent});
}

std::string RoomLabel(const schedule::Room& room) {
  return room.name.empty() ? "line " + std::to_string(room.line) : room.name;
}

std::optional<std::string> TitleLine(const std::vector<std::string>& fields) {
  std::vector<std::string_view> shown;
  for (const std::string& field : fields) {
    const std::string_view text = schedule::TrimBlanks(field);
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

}  // namespace report
