#include "schedule/name_match.h"

#include <algorithm>
#include <numeric>

#include "ventilation/number_text.h"

namespace schedule {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Levenshtein distance over bytes, for suggesting a name that was meant.
std::size_t Distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  bool blankPending = false;
  for (const char c : name) {
    if (IsBlank(c)) {
      blankPending = !folded.empty() && folded.back() != ',';
      continue;
    }
    if (blankPending) {
      folded.push_back(' ');
      blankPending = false;
    }
    folded.push_back(Lower(c));
  }
  return folded;
}

RateLookup::RateLookup() {
  for (const std::string_view applicationClass : ventilation::GetApplicationClasses()) {
    classNames_.push_back(applicationClass);
    classes_.emplace(FoldedName(applicationClass), applicationClass);
    for (const std::string_view specific : ventilation::GetSpecificApplications(applicationClass)) {
      const auto rate = *ventilation::GetVentilationRate(applicationClass, specific);
      entries_.push_back(
          {applicationClass, specific, rate, *ventilation::NumberFromText(rate.RateText)});
      auto& found = specifics_[FoldedName(specific)];
      if (found.empty()) {
        specificNames_.push_back(specific);
      }
      found.push_back(entries_.size() - 1);
    }
  }
}

std::string RateLookup::Closest(std::string_view folded,
                                const std::vector<std::string_view>& names) const {
  std::vector<std::pair<std::size_t, std::string_view>> ranked;
  for (const std::string_view name : names) {
    ranked.emplace_back(Distance(folded, FoldedName(name)), name);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Only names about as close as the closest, and close enough to be a slip of the keys.
  const std::size_t nearEnough = std::max<std::size_t>(2, folded.size() / 3);
  std::vector<std::string_view> shown;
  for (const auto& [distance, name] : ranked) {
    if (distance > nearEnough || distance > ranked.front().first + 1 || shown.size() == 3) {
      break;
    }
    shown.push_back(name);
  }
  if (shown.empty()) {
    return {};
  }
  std::string suggestion = " (did you mean ";
  for (std::size_t i = 0; i < shown.size(); ++i) {
    suggestion += (i == 0 ? "" : i + 1 == shown.size() ? " or " : ", ") + Quoted(shown[i]);
  }
  return suggestion + "?)";
}

std::variant<TableEntry, NameError> RateLookup::Find(std::string_view applicationClass,
                                                     std::string_view specificApplication) const {
  const std::string foldedClass = FoldedName(applicationClass);
  const std::string foldedSpecific = FoldedName(specificApplication);
  std::optional<std::string_view> className;
  if (!foldedClass.empty()) {
    const auto found = classes_.find(foldedClass);
    if (found == classes_.end()) {
      return NameError{"unknown application class " + Quoted(applicationClass) +
                       Closest(foldedClass, classNames_)};
    }
    className = found->second;
  }
  if (foldedSpecific.empty()) {
    return NameError{"no specific application"};
  }
  const auto found = specifics_.find(foldedSpecific);
  if (found == specifics_.end()) {
    std::vector<std::string_view> candidates = specificNames_;
    if (className) {
      const auto inClass = ventilation::GetSpecificApplications(*className);
      candidates.assign(inClass.begin(), inClass.end());
    }
    return NameError{"unknown specific application " + Quoted(specificApplication) +
                     Closest(foldedSpecific, candidates)};
  }
  std::vector<std::string_view> classesOfName;
  for (const std::size_t index : found->second) {
    const TableEntry& entry = entries_[index];
    if (className && entry.applicationClass == *className) {
      return entry;
    }
    classesOfName.push_back(entry.applicationClass);
  }
  std::string where;
  for (std::size_t i = 0; i < classesOfName.size(); ++i) {
    where += (i == 0                          ? ""
              : i + 1 == classesOfName.size() ? " and "
                                              : ", ") +
             Quoted(classesOfName[i]);
  }
  if (className) {
    return NameError{Quoted(entries_[found->second.front()].specificApplication) +
                     " is not a specific application of " + Quoted(*className) +
                     " (it stands under " + where + ")"};
  }
  if (classesOfName.size() > 1) {
    return NameError{Quoted(entries_[found->second.front()].specificApplication) +
                     " stands under more than one application class (" + where +
                     "): name the class"};
  }
  return entries_[found->second.front()];
}

}  // namespace schedule
