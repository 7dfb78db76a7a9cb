/*
 * Builds the phrases that messages share: quoted names, joined lists, counts and line numbers.
 */
#include "schedule/wording.h"

#include "schedule/display_text.h"

namespace schedule {

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

std::string Listed(const std::vector<std::string>& items, std::string_view last) {
  std::string listed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) {
      // Only the gap before the final item takes the word: for three items, i = 1 adds a comma and
      // i = 2 adds " and ".
      listed += i + 1 == items.size() ? " " + std::string(last) + " " : ", ";
    }
    listed += items[i];
  }
  return listed;
}

std::string CommaListed(const std::vector<std::string>& items) {
  std::string listed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    listed += (i > 0 ? ", " : "") + items[i];
  }
  return listed;
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(OneOrMany(count, one, many));
}

std::string LinesListed(const std::vector<long>& lines) {
  constexpr std::size_t kMostListed = 10;
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < lines.size() && i < kMostListed; ++i) {
    shown.push_back(std::to_string(lines[i]));
  }
  // Singular or plural goes by the full count, not by the lines shown. Twelve lines show the first
  // ten, then " and 2 more".
  std::string listed = std::string(OneOrMany(lines.size(), "line ", "lines ")) + CommaListed(shown);
  if (lines.size() > kMostListed) {
    listed += " and " + std::to_string(lines.size() - kMostListed) + " more";
  }
  return listed;
}

}  // namespace schedule
