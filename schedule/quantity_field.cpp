/*
 * Turns the text of a quantity field into an exact decimal, or into a sentence saying why it can't
 * be one. The field is trimmed, thousands commas are dropped where the separator allows them, and
 * the rest must scan as one whole unsigned number within the range of doubles. When it doesn't,
 * the commas are looked at again, more loosely, only to propose a spelling in the message. A
 * separate check notes numbers such as "1.200" that are read as decimals but may have been meant
 * as thousands.
 */
#include "schedule/quantity_field.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "schedule/field_text.h"
#include "schedule/wording.h"
#include "ventilation/number_scan.h"

namespace schedule {
namespace {

// False for empty text, which is how "1,,200" and a number ending in a point fail the checks
// below.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), ventilation::IsDigit);
}

// What a number written with commas means: "1,200" and "1,200,000.5" group thousands, "12,5"
// has a decimal comma. Empty when the commas fit neither.
std::string WithoutCommas(std::string_view text) {
  std::vector<std::string_view> groups;
  for (std::size_t comma = text.find(','); comma != std::string_view::npos;
       comma = text.find(',')) {
    groups.push_back(text.substr(0, comma));
    text.remove_prefix(comma + 1);
  }
  if (groups.empty()) {
    return {};
  }
  // Only the text after the last comma is searched for a point. An earlier point, as in "1.5,200",
  // stays inside a group and fails AllDigits.
  const std::size_t point = text.find('.');
  groups.push_back(text.substr(0, point));
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (!std::all_of(groups.begin(), groups.end(), AllDigits) ||
      (point != std::string_view::npos && !AllDigits(fraction))) {
    return {};
  }
  // "1,200.5" gives the groups 1 and 200 and becomes 1200.5. "12,5" fails on its last group and
  // falls through to the decimal comma, 12.5.
  const bool thousands = groups.front().size() <= 3 &&
                         std::all_of(groups.begin() + 1, groups.end(),
                                     [](std::string_view group) { return group.size() == 3; });
  if (thousands) {
    std::string joined;
    for (const std::string_view group : groups) {
      joined += group;
    }
    return point == std::string_view::npos ? joined : joined + "." + std::string(fraction);
  }
  if (groups.size() == 2 && point == std::string_view::npos) {
    return std::string(groups[0]) + "." + std::string(groups[1]);
  }
  return {};
}

// "1,200", "12,345.5", "1,234,567": a first group of one to three digits, not starting with 0,
// then groups of three after commas, then a decimal part, if any. "1,20" and "12,34" are not.
bool GroupsThousands(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (point != std::string_view::npos && !AllDigits(text.substr(point + 1))) {
    return false;
  }
  const std::size_t first = whole.find(',');
  if (first == std::string_view::npos || first == 0 || first > 3 || whole.front() == '0' ||
      !AllDigits(whole.substr(0, first))) {
    return false;
  }
  // Steps from comma to comma: in "1,234,567" at is 1, then 5, then 9, the end. "1,20" fails on
  // length, and "12,3456" because index 6 holds a digit where a comma must be.
  for (std::size_t at = first; at < whole.size(); at += 4) {
    if (whole[at] != ',' || at + 4 > whole.size() || !AllDigits(whole.substr(at + 1, 3))) {
      return false;
    }
  }
  return true;
}

std::string WithoutGrouping(std::string_view text) {
  std::string plain;
  std::copy_if(text.begin(), text.end(), std::back_inserter(plain),
               [](char c) { return c != ','; });
  return plain;
}

}  // namespace

// Speaks up only for a semicolon-separated file and one to three digits, a point and exactly three
// digits. "0.125" and ".125" are passed over, as neither can be a grouped thousand.
std::optional<std::string> ThousandsPointNote(std::string_view field, char separator) {
  const std::string_view text = TrimBlanks(field);
  const std::size_t point = text.find('.');
  if (separator != ';' || point == std::string_view::npos || point == 0 || point > 3 ||
      text.front() == '0' || text.size() != point + 4 || !AllDigits(text.substr(0, point)) ||
      !AllDigits(text.substr(point + 1))) {
    return std::nullopt;
  }
  std::string read(text);
  // The point stops this loop, so zeros of the whole part stay: "100.000" becomes "100." and then
  // "100", while "1.200" becomes "1.2".
  while (read.back() == '0') {
    read.pop_back();
  }
  if (read.back() == '.') {
    read.pop_back();
  }
  const std::string meant =
      std::string(text.substr(0, point)) + std::string(text.substr(point + 1));
  return std::string(text) + " read as " + read + "; if it means " + meant + ", write " + meant;
}

// The string alternative is an error message; what names the quantity in it.
std::variant<ExactDecimal, std::string> ReadQuantityField(std::string_view field,
                                                          std::string_view what, char separator) {
  const std::string_view trimmed = TrimBlanks(field);
  // With ';' as separator "1,200" is not taken as grouped; it fails the scan below and the message
  // proposes 1200. When grouped, text is a view into plain, which must live as long as text is
  // used.
  const bool grouped = separator != ';' && GroupsThousands(trimmed);
  const std::string plain = grouped ? WithoutGrouping(trimmed) : std::string();
  const std::string_view text = grouped ? std::string_view(plain) : trimmed;
  // Made only for a message: most fields are good numbers.
  const auto quoted = [what, trimmed] { return std::string(what) + " " + Quoted(trimmed); };
  if (text.empty()) {
    return "no " + std::string(what);
  }
  const ventilation::NumberScan scan = ventilation::ScanNumber(text, false);
  if (scan.negative) {
    return quoted() + " is negative";
  }
  // The scan must reach the end of the text, or "12 people" would pass as 12. A leading plus is
  // refused by its own test.
  if (text.front() == '+' || !scan.hasDigit || scan.end != text.size()) {
    if (const std::string meant = WithoutCommas(text); !meant.empty()) {
      return quoted() + " is not a number: write " + meant;
    }
    return quoted() +
           " is not a number (digits with at most one point and an optional exponent, such as "
           "12, 8.2 or 1e3)";
  }
  auto value = ReadExactDecimal(text, scan);
  if (!value || !value->WithinDoubleRange()) {
    return quoted() + " is beyond the range of numbers";
  }
  return *std::move(value);
}

}  // namespace schedule
