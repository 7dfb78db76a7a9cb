#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "schedule/exact_decimal.h"
#include "schedule/rate_file.h"
#include "ventilation/rate_table.h"

namespace schedule {

// A name as a person types it: ASCII letters in lower case, blanks (no-break spaces too) at the
// ends gone, runs of them folded into one blank, none after a comma. "dry cleaners, laundries"
// and "Dry Cleaners,Laundries" are the same name.
std::string FoldedName(std::string_view name);

// One entry of the rate table, spelled as the table spells it.
struct TableEntry {
  std::string_view applicationClass;
  std::string_view specificApplication;
  ventilation::VentilationRate rate;
  ExactDecimal rateValue;  // the rate text's exact value
  // Of a table of the user's: its row, with every rate it gives. Nothing for the built-in table.
  const RateRow* row = nullptr;
};

// Why a row's names found no entry: a sentence for the user, naming the closest names.
struct NameError {
  std::string message;
  // Which name is at fault: the class (unknown) or the specific application.
  bool aboutClass = false;
  // The one name to write in its place, where a single name is suggested within the row's
  // class: what Apply Suggestion writes.
  std::string suggestion;
};

// The rate table looked up by names as people type them.
class RateLookup {
 public:
  // Built once for the program: the table never changes.
  static const RateLookup& Table();
  // A table of the user's, in its own order: a rate per entry in the built-in's shape, the
  // first rate the row gives (with every rate in its row) in the combined shape.
  explicit RateLookup(RateTable table);

  // The entry of the class and the specific application. The class may be empty (or only
  // blanks) when the specific application stands under one class alone.
  // The entry is the table's own, which lives as long as the program.
  std::variant<const TableEntry*, NameError> Find(std::string_view applicationClass,
                                                  std::string_view specificApplication) const;

  // Every entry in the table's order.
  const std::vector<TableEntry>& Entries() const { return entries_; }
  // The table of the user's that it was made from; nothing for the built-in table.
  const RateTable* Source() const { return source_.get(); }

 private:
  RateLookup();

  void Index();

  // single, where given, gets the one name suggested within the class, if only one is.
  std::string ClosestClasses(std::string_view folded, std::string* single = nullptr) const;
  std::string ClosestSpecifics(std::string_view folded, std::string_view className,
                               std::string* single = nullptr) const;

  // Held where it stays when the lookup moves: the entries' names are views into it.
  std::shared_ptr<const RateTable> source_;
  std::vector<TableEntry> entries_;
  std::vector<std::string_view> classNames_;
  std::vector<std::string> foldedClasses_;  // as classNames_
  // Each specific application's folded name once, in the table's order, with its entries.
  std::vector<std::pair<std::string, std::vector<std::size_t>>> specificNames_;
  std::unordered_map<std::string, std::string_view> classes_;            // folded -> table spelling
  std::unordered_map<std::string, std::vector<std::size_t>> specifics_;  // folded -> entries
  // The names exactly as the table spells them, "class\x1fspecific" and, where the specific
  // application stands under one class alone, "\x1fspecific": most rows are found here without
  // folding (bench/schedule_bench's 1,000,000 rows: 3.9 s of CPU with this, 4.3 s without).
  std::unordered_map<std::string, const TableEntry*> spelled_;
};

}  // namespace schedule
