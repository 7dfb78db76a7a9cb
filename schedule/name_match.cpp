#include "schedule/name_match.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <tuple>

#include "schedule/exact_decimal.h"
#include "schedule/field_text.h"
#include "schedule/wording.h"
#include "ventilation/number_text.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

constexpr std::size_t kMostSuggestions = 3;

// Levenshtein distance over bytes, for suggesting a name that was meant; any figure above
// limit once the distance is sure to pass it, since only close names are suggested. The row
// is the caller's, so that one search over the table allocates it once.
std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit,
                     std::vector<std::size_t>& row) {
  row.resize(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      least = std::min(least, row[j]);
    }
    if (least > limit) {
      return least;  // no later row comes below its least
    }
  }
  return row[b.size()];
}

// The typed name is a word of the name: "lounge" of "smoking lounge".
bool IsWordOf(std::string_view typed, std::string_view name) {
  for (std::size_t at = name.find(typed); at != std::string_view::npos;
       at = name.find(typed, at + 1)) {
    const std::size_t end = at + typed.size();
    const bool starts = at == 0 || name[at - 1] == ' ' || name[at - 1] == ',';
    const bool ends = end == name.size() || name[end] == ' ' || name[end] == ',';
    if (starts && ends) {
      return true;
    }
  }
  return false;
}

// How close a name is to what was typed; nothing when it is not close enough to suggest. A name
// that the typed name begins, or is a word of, is as close as can be; others go by the number
// of keys slipped, within a third of the length.
std::optional<std::size_t> Closeness(std::string_view typed, std::string_view name,
                                     std::vector<std::size_t>& row) {
  if (typed.empty()) {
    return std::nullopt;
  }
  if (name.starts_with(typed) || IsWordOf(typed, name)) {
    return 0;
  }
  const std::size_t nearEnough = std::max<std::size_t>(2, typed.size() / 3);
  const std::size_t lengthGap =
      typed.size() > name.size() ? typed.size() - name.size() : name.size() - typed.size();
  if (lengthGap > nearEnough) {
    return std::nullopt;  // the distance is at least the gap: no need to work it out
  }
  const std::size_t distance = Distance(typed, name, nearEnough, row);
  if (distance > nearEnough) {
    return std::nullopt;
  }
  return distance;
}

// A name worth suggesting, ranked: the lower the better, the table's order among equals.
struct Ranked {
  bool otherClass;
  std::size_t closeness;
  std::size_t order;
  std::string shown;
  std::string name;  // the name alone, as the table spells it

  bool operator<(const Ranked& other) const {
    return std::tie(otherClass, closeness, order) <
           std::tie(other.otherClass, other.closeness, other.order);
  }
};

// " (did you mean 'a' or 'b'?)" for the best few, only those about as close as the closest;
// single, where only one is shown and it stands in the row's class, gets that name alone.
std::string Suggestion(std::vector<Ranked> ranked, std::string* single = nullptr) {
  std::sort(ranked.begin(), ranked.end());
  std::vector<std::string> shown;
  for (const Ranked& each : ranked) {
    if (shown.size() == kMostSuggestions || each.closeness > ranked.front().closeness + 1 ||
        (each.otherClass && !ranked.front().otherClass)) {
      break;
    }
    if (std::find(shown.begin(), shown.end(), each.shown) == shown.end()) {
      shown.push_back(each.shown);
    }
  }
  if (single != nullptr && shown.size() == 1 && !ranked.front().otherClass) {
    *single = ranked.front().name;
  }
  return shown.empty() ? std::string() : " (did you mean " + Listed(shown, "or") + "?)";
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  bool blankPending = false;
  while (!name.empty()) {
    if (const std::size_t blank = BlankAt(name)) {
      blankPending = !folded.empty() && folded.back() != ',';
      name.remove_prefix(blank);
      continue;
    }
    if (blankPending) {
      folded.push_back(' ');
      blankPending = false;
    }
    folded.push_back(ventilation::AsciiLower(name.front()));
    name.remove_prefix(1);
  }
  return folded;
}

namespace {

std::string& SpelledKey(std::string_view applicationClass, std::string_view specificApplication,
                        std::string& key) {
  key.assign(applicationClass);
  key.push_back('\x1f');
  key.append(specificApplication);
  return key;
}

std::string SpelledKey(std::string_view applicationClass, std::string_view specificApplication) {
  std::string key;
  return SpelledKey(applicationClass, specificApplication, key);
}

}  // namespace

const RateLookup& RateLookup::Table() {
  static const RateLookup table;
  return table;
}

RateLookup::RateLookup() {
  for (const std::string_view applicationClass : ventilation::GetApplicationClasses()) {
    for (const std::string_view specific : ventilation::GetSpecificApplications(applicationClass)) {
      const auto rate = *ventilation::GetVentilationRate(applicationClass, specific);
      entries_.push_back({applicationClass, specific, rate, *ReadExactDecimal(rate.RateText)});
    }
  }
  Index();
  // The table misspells one name; the right spelling finds it too, and rows name it as the
  // table spells it.
  specifics_[FoldedName("Commercial Dry Cleaner")] =
      specifics_.at(FoldedName("Comnmercial Dry Cleaner"));
}

RateLookup::RateLookup(RateTable table)
    : source_(std::make_shared<const RateTable>(std::move(table))) {
  for (const RateRow& row : source_->rows) {
    std::size_t kind = 0;
    while (!row.rates[kind]) {
      ++kind;  // every row has a rate
    }
    const RateFigure& first = *row.rates[kind];
    entries_.push_back({row.applicationClass,
                        row.specificApplication,
                        {static_cast<ventilation::RateKind>(kind), first.text},
                        first.value,
                        &row});
  }
  Index();
}

void RateLookup::Index() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TableEntry& entry = entries_[i];
    std::string foldedClass = FoldedName(entry.applicationClass);
    if (!foldedClass.empty() && !classes_.contains(foldedClass)) {
      classNames_.push_back(entry.applicationClass);
      foldedClasses_.push_back(foldedClass);
      classes_.emplace(std::move(foldedClass), entry.applicationClass);
    }
    const std::string folded = FoldedName(entry.specificApplication);
    auto& found = specifics_[folded];
    if (found.empty()) {
      specificNames_.emplace_back(folded, std::vector<std::size_t>{});
    }
    found.push_back(i);
  }
  for (auto& [name, entries] : specificNames_) {
    entries = specifics_.at(name);
  }
  for (const TableEntry& entry : entries_) {
    spelled_.emplace(SpelledKey(entry.applicationClass, entry.specificApplication), &entry);
    if (specifics_.at(FoldedName(entry.specificApplication)).size() == 1) {
      spelled_.emplace(SpelledKey("", entry.specificApplication), &entry);
    }
  }
}

std::string RateLookup::ClosestClasses(std::string_view folded, std::string* single) const {
  std::vector<Ranked> ranked;
  std::vector<std::size_t> row;
  for (std::size_t i = 0; i < classNames_.size(); ++i) {
    if (const auto closeness = Closeness(folded, foldedClasses_[i], row)) {
      ranked.push_back({false, *closeness, i, Quoted(classNames_[i]), std::string(classNames_[i])});
    }
  }
  return Suggestion(std::move(ranked), single);
}

// With a class, its own names come first; a name under another class says which.
std::string RateLookup::ClosestSpecifics(std::string_view folded, std::string_view className,
                                         std::string* single) const {
  std::vector<Ranked> ranked;
  std::vector<std::size_t> row;
  for (const auto& [name, entries] : specificNames_) {
    const auto closeness = name == folded ? std::nullopt : Closeness(folded, name, row);
    if (!closeness) {
      continue;  // not close, or the name itself, whose classes the caller names
    }
    for (const std::size_t i : entries) {
      const TableEntry& entry = entries_[i];
      const bool otherClass = !className.empty() && entry.applicationClass != className;
      std::string shown = Quoted(entry.specificApplication);
      if (otherClass) {
        shown += " under " + Quoted(entry.applicationClass);
      }
      ranked.push_back(
          {otherClass, *closeness, i, std::move(shown), std::string(entry.specificApplication)});
    }
  }
  return Suggestion(std::move(ranked), single);
}

std::variant<const TableEntry*, NameError> RateLookup::Find(
    std::string_view applicationClass, std::string_view specificApplication) const {
  // One key per thread, reused: no allocation for a row spelled as the table spells it.
  thread_local std::string key;
  if (const auto spelled = spelled_.find(
          SpelledKey(classNames_.empty() ? std::string_view() : TrimBlanks(applicationClass),
                     TrimBlanks(specificApplication), key));
      spelled != spelled_.end()) {
    return spelled->second;
  }
  // A table without classes names its applications alone: a schedule's class is passed over.
  const std::string foldedClass =
      classNames_.empty() ? std::string() : FoldedName(applicationClass);
  const std::string foldedSpecific = FoldedName(specificApplication);
  std::string_view className;
  if (!foldedClass.empty()) {
    const auto found = classes_.find(foldedClass);
    if (found == classes_.end()) {
      NameError error;
      error.aboutClass = true;
      error.message = "unknown application class " + Quoted(TrimBlanks(applicationClass)) +
                      ClosestClasses(foldedClass, &error.suggestion);
      return error;
    }
    className = found->second;
  }
  if (foldedSpecific.empty()) {
    return NameError{"no specific application", false, {}};
  }
  const auto found = specifics_.find(foldedSpecific);
  if (found == specifics_.end()) {
    NameError error;
    error.message = "unknown specific application " + Quoted(TrimBlanks(specificApplication)) +
                    ClosestSpecifics(foldedSpecific, className, &error.suggestion);
    return error;
  }
  std::vector<std::string> classesOfName;
  for (const std::size_t index : found->second) {
    const TableEntry& entry = entries_[index];
    if (entry.applicationClass == className) {
      return &entry;
    }
    classesOfName.push_back(Quoted(entry.applicationClass));
  }
  const std::string name = Quoted(entries_[found->second.front()].specificApplication);
  if (!className.empty()) {
    NameError error;
    std::string inClass = ClosestSpecifics(foldedSpecific, className, &error.suggestion);
    if (inClass.find(" under '") != std::string::npos) {
      inClass.clear();  // only a name of the class itself is worth more than where it stands
      error.suggestion.clear();
    }
    error.message =
        name + " is not a specific application of " + Quoted(className) +
        (inClass.empty() ? " (it stands under " + Listed(classesOfName, "and") + ")" : inClass);
    return error;
  }
  if (classesOfName.size() > 1) {
    return NameError{name + " stands under more than one application class (" +
                         Listed(classesOfName, "and") + "): name the class",
                     false,
                     {}};
  }
  return &entries_[found->second.front()];
}

}  // namespace schedule
