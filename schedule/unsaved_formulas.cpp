/*
 * Replaces a row's reading with a bad one when a field it depends on is a formula without a saved
 * value. FieldName decides whether a column matters to this row and what to call it; the first
 * column that does ends the search. A row with no such column is returned unchanged.
 */
#include "schedule/unsaved_formulas.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/field_text.h"

namespace schedule {
namespace {

// What a message calls the field in a column that a room is read from; nothing for others.
std::optional<std::string_view> FieldName(std::size_t column, const Columns& columns,
                                          const RowReading& reading) {
  if (column == columns.applicationClass) {
    return "application class";
  }
  if (column == columns.specificApplication) {
    return "specific application";
  }
  if (column == columns.system) {
    return "system";
  }
  if (column == columns.supply) {
    return "supply";
  }
  // A room whose entry is known reads the quantity of its basis alone.
  const bool read = reading.kind == RowKind::Room
                        ? column == columns.QuantityFor(reading.room.entry->rate.Kind)
                        : columns.IsQuantity(column);
  // A bad row has no known basis to pick one quantity column by, so a formula in any of them
  // counts.
  return read ? std::optional<std::string_view>("quantity") : std::nullopt;
}

}  // namespace

RowReading WithUnsavedFormulas(RowReading reading, const CsvRow& row, const Columns& columns,
                               const std::vector<std::size_t>& unsaved) {
  if (unsaved.empty() || reading.kind == RowKind::SheetTotal ||
      reading.kind == RowKind::EarlierTotal) {
    return reading;
  }
  // Sorted so that the message names the leftmost field: for columns 5 and 2, column 2 is tried
  // first.
  std::vector<std::size_t> sorted = unsaved;
  std::sort(sorted.begin(), sorted.end());
  for (const std::size_t column : sorted) {
    const auto name = FieldName(column, columns, reading);
    if (!name) {
      continue;
    }
    // Started afresh so that no figure of the old reading survives. Line, name and system are
    // filled in again, which lets the row still count against its system.
    RowReading bad;
    bad.kind = RowKind::Bad;
    bad.message = "the " + std::string(*name) +
                  " is a formula with no saved value: open and save the workbook in a "
                  "spreadsheet program";
    bad.column = column;
    bad.room.line = row.line;
    const auto field = [&row](std::optional<std::size_t> at) {
      // A short row may end before the column, and a column may be absent: both give empty text.
      return at && *at < row.fields.size() ? std::string(TrimBlanks(row.fields[*at]))
                                           : std::string();
    };
    bad.room.name = field(columns.room);
    bad.room.system = field(columns.system);
    return bad;
  }
  return reading;
}

}  // namespace schedule
