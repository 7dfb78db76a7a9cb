#pragma once

#include <cstddef>
#include <vector>

#include "schedule/columns.h"
#include "schedule/row_reading.h"

namespace schedule {

// A row as read, made bad where a field that its room depends on is a workbook formula with no
// saved value: its field is empty, yet the formula would give a figure once worked out, so the
// row is no blank and no room. A spreadsheet's own total row and an earlier run's total stay
// what they are, for their figures are not read.
RowReading WithUnsavedFormulas(RowReading reading, const CsvRow& row, const Columns& columns,
                               const std::vector<std::size_t>& unsaved);

}  // namespace schedule
