#include "schedule/columns.h"

#include <algorithm>
#include <array>

#include "schedule/field_text.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

constexpr std::array<std::string_view, 3> kRequired = {kClassColumn, kSpecificColumn,
                                                       kQuantityColumn};

std::string Quoted(std::string_view name) {
  return "'" + std::string(name) + "'";
}

bool Names(const std::vector<std::string>& fields, std::string_view column) {
  return std::any_of(fields.begin(), fields.end(),
                     [column](const std::string& field) { return NamesColumn(field, column); });
}

bool IsComputed(std::string_view field) {
  return std::any_of(std::begin(kComputedColumns), std::end(kComputedColumns),
                     [field](std::string_view name) { return NamesColumn(field, name); });
}

}  // namespace

bool NamesColumn(std::string_view field, std::string_view column) {
  return ventilation::EqualsIgnoringAsciiCase(TrimBlanks(field), column);
}

bool IsHeader(const std::vector<std::string>& fields) {
  return std::all_of(kRequired.begin(), kRequired.end(),
                     [&fields](std::string_view column) { return Names(fields, column); });
}

std::variant<Columns, std::string> ReadHeader(const std::vector<std::string>& fields) {
  Columns columns;
  columns.count = fields.size();
  std::array<std::optional<std::size_t>, kRequired.size()> found;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (IsComputed(fields[i])) {
      continue;  // an earlier run's: computed again
    }
    for (std::size_t r = 0; r < kRequired.size(); ++r) {
      if (NamesColumn(fields[i], kRequired[r])) {
        if (found[r]) {
          return "the header names the column " + Quoted(kRequired[r]) + " twice";
        }
        found[r] = i;
      }
    }
    columns.kept.push_back(i);
  }
  for (std::size_t r = 0; r < kRequired.size(); ++r) {
    if (!found[r]) {
      return "the header has no column " + Quoted(kRequired[r]);
    }
  }
  columns.applicationClass = *found[0];
  columns.specificApplication = *found[1];
  columns.quantity = *found[2];
  return columns;
}

std::string NoHeaderMessage(const std::vector<std::string>& firstRow, std::size_t rowsLookedAt) {
  std::vector<std::string> missing;
  for (const std::string_view column : kRequired) {
    if (!Names(firstRow, column)) {
      missing.push_back(Quoted(column));
    }
  }
  std::string listed;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    listed += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
  }
  return "the first row has no column" + std::string(missing.size() > 1 ? "s " : " ") + listed +
         ": a header row naming " + Quoted(kClassColumn) + ", " + Quoted(kSpecificColumn) +
         " and " + Quoted(kQuantityColumn) + " must stand within the first " +
         std::to_string(rowsLookedAt) + " rows";
}

}  // namespace schedule
