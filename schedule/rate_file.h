#pragma once

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "schedule/exact_decimal.h"

namespace schedule {

// How a rate table of the user's is laid out.
enum class RateShape {
  BuiltIn,   // Application Class, Specific Application, Basis, Rate: what --table writes
  Combined,  // a rate per person, per area and per room, added, in columns of their own
};

// The units of a table's rates: cfm, or L/s (per m2 for area).
enum class RateUnits { Ip, Si };

// One rate as the table writes it.
struct RateFigure {
  std::string text;  // blanks at the ends gone: shown to the user as typed
  ExactDecimal value;
  // The value as a fraction, worked once for the table rather than for every room.
  mpq_class exact;
};

// One application of the table, with its rates by kind (ventilation::RateKind's order). In the
// built-in shape, one rate alone; in the combined shape, an empty rate is nothing (0).
struct RateRow {
  long line = 0;
  std::string applicationClass;  // empty where the table has no class column
  std::string specificApplication;
  std::array<std::optional<RateFigure>, 3> rates;
};

// A rate table as the user typed it: the rates of an edition, an office or an authority.
struct RateTable {
  std::string name;      // the first title row above the header; empty without one
  std::string fileName;  // as the user gave it
  RateShape shape = RateShape::BuiltIn;
  RateUnits units = RateUnits::Ip;
  bool hasClasses = false;
  std::vector<RateRow> rows;
};

// Why a table can't be used: each fault as "FILE:LINE: message" or "FILE: message".
struct RateTableFaults {
  std::vector<std::string> messages;
};

// Reads a rate table as schedules are read: title rows above a header within the first 20 rows,
// "sep=", a byte-order mark, any line end, header names whatever their case. Every fault of the
// file is named, not only the first.
std::variant<RateTable, RateTableFaults> ReadRateTable(std::FILE* stream,
                                                       std::string_view fileName);
// The same from a file by its path.
std::variant<RateTable, RateTableFaults> ReadRateTableFile(const std::string& path);

// The rate kind that a combined table's column heading names by its unit in parentheses
// ("Rp (cfm/person)"), with the unit's system; nothing for any other heading.
struct RateColumnUnit {
  std::size_t kind;  // ventilation::RateKind as a number
  RateUnits units;
};
std::optional<RateColumnUnit> RateColumnNamed(std::string_view heading);

}  // namespace schedule
