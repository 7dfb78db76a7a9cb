#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace schedule {

inline constexpr std::string_view kClassColumn = "Application Class";
inline constexpr std::string_view kSpecificColumn = "Specific Application";
inline constexpr std::string_view kQuantityColumn = "Quantity";
// Written by the program after the columns read, in place of any of these names in the input.
inline constexpr std::string_view kComputedColumns[] = {"Basis", "Rate", "Airflow (cfm)"};

// Where a schedule's header puts the columns the program reads.
struct Columns {
  std::size_t applicationClass = 0;
  std::size_t specificApplication = 0;
  std::size_t quantity = 0;
  std::vector<std::size_t> kept;  // the input columns written again, in their order
  std::size_t count = 0;          // the header's fields
};

// A header field names a column whatever the case of its letters and the blanks at its ends.
bool NamesColumn(std::string_view field, std::string_view column);

// The row names every column that a schedule needs.
bool IsHeader(const std::vector<std::string>& fields);

// The columns of a header row, or why it can't be used.
std::variant<Columns, std::string> ReadHeader(const std::vector<std::string>& fields);

// Why no header was found, named by what the first row lacks.
std::string NoHeaderMessage(const std::vector<std::string>& firstRow, std::size_t rowsLookedAt);

}  // namespace schedule
