#include "schedule/quantity_field.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "schedule/field_text.h"
#include "schedule/wording.h"
#include "ventilation/number_scan.h"

namespace schedule {
namespace {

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
  const std::size_t point = text.find('.');
  groups.push_back(text.substr(0, point));
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (!std::all_of(groups.begin(), groups.end(), AllDigits) ||
      (point != std::string_view::npos && !AllDigits(fraction))) {
    return {};
  }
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

}  // namespace

std::variant<ExactDecimal, std::string> ReadQuantityField(std::string_view field,
                                                          std::string_view what) {
  const std::string_view text = TrimBlanks(field);
  // Made only for a message: most fields are good numbers.
  const auto quoted = [what, text] { return std::string(what) + " " + Quoted(text); };
  if (text.empty()) {
    return "no " + std::string(what);
  }
  const ventilation::NumberScan scan = ventilation::ScanNumber(text, false);
  if (scan.negative) {
    return quoted() + " is negative";
  }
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
