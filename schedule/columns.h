#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "schedule/rate_file.h"
#include "ventilation/rate_table.h"

namespace schedule {

inline constexpr std::string_view kClassColumn = "Application Class";
inline constexpr std::string_view kSpecificColumn = "Specific Application";
inline constexpr std::string_view kQuantityColumn = "Quantity";
inline constexpr std::string_view kRoomColumn = "Room";
inline constexpr std::string_view kSystemColumn = "System";
inline constexpr std::string_view kSupplyColumn = "Supply Airflow (cfm)";
inline constexpr std::string_view kDesignColumn = "Design Outdoor Air (cfm)";
// Written by the program after the columns read, in place of any of these names in the input.
inline constexpr std::string_view kComputedColumns[] = {"Basis", "Rate", "Airflow (cfm)"};
// A room's Z = Voz / Vsz, written after them where the schedule gives supply airflows.
inline constexpr std::string_view kZColumn = "Z";
// Written in their place when the rooms are rated by a table of the combined shape.
inline constexpr std::string_view kZoneColumnsIp[] = {"Vbz (cfm)", "Voz (cfm)"};
inline constexpr std::string_view kZoneColumnsSi[] = {"Vbz (L/s)", "Voz (L/s)"};
// A column that the header does not have.
inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// How a header is read: the rate table decides the columns a room needs and those computed.
struct HeaderRules {
  // A table of the combined shape: no class column needed, an area in m2, Ez and D read.
  bool combined = false;
  RateUnits units = RateUnits::Ip;  // of the computed airflows
};

// Where a schedule's header puts the columns the program reads.
struct Columns {
  std::size_t applicationClass = 0;
  std::size_t specificApplication = 0;
  // One quantity for every room; without it, the quantity of each basis in a column of its own
  // (People, Area (sq.ft.), Rooms), by rate kind.
  std::optional<std::size_t> quantity;
  std::array<std::optional<std::size_t>, 3> quantityOfKind;
  std::optional<std::size_t> room;  // the room's name or number, for people to find it by
  std::optional<std::size_t> system;
  std::optional<std::size_t> supply;
  // The outdoor air scheduled for the room's air handler, the same on each of its rows.
  std::optional<std::size_t> design;
  std::vector<std::size_t> kept;  // the input columns written again, in their order
  std::size_t count = 0;          // the header's fields
  // Read with a table of the combined shape: kNoColumn for a class where there is none.
  bool combined = false;
  RateUnits units = RateUnits::Ip;
  std::array<std::optional<std::size_t>, 3> basisColumns;  // by rate kind, even beside Quantity
  RateUnits areaUnits = RateUnits::Ip;                     // sq.ft. or m2
  std::optional<std::size_t> ez;
  std::optional<std::size_t> diversity;

  // The column that gives the quantity of a room rated by this kind, if the header has one.
  std::optional<std::size_t> QuantityFor(ventilation::RateKind kind) const;
  // The column gives a room's quantity (of any basis).
  bool IsQuantity(std::size_t column) const;
  // The names of the computed columns that follow the kept ones: Basis, Rate, Airflow (cfm)
  // and, with a supply column, Z.
  std::vector<std::string_view> Computed() const;
};

// A header field names a column whatever the case of its letters and the blanks at its ends.
bool NamesColumn(std::string_view field, std::string_view column);

// The row names the columns that a schedule needs: the class, the specific application, and
// the quantity or a quantity of one basis at least.
bool IsHeader(const std::vector<std::string>& fields);
// The same for a table of the combined shape: the class is not needed, an area may be in m2.
bool IsCombinedHeader(const std::vector<std::string>& fields);

// The columns of a header row, or why it can't be used.
std::variant<Columns, std::string> ReadHeader(const std::vector<std::string>& fields,
                                              const HeaderRules& rules = {});

// Why no header was found, named by what the first row lacks.
std::string NoHeaderMessage(const std::vector<std::string>& firstRow, std::size_t rowsLookedAt);

}  // namespace schedule
