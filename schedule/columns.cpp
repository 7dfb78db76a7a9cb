/*
 * Finds out which column of a header row holds what, and words the refusal when a row won't do.
 * IsHeader and IsCombinedHeader only test a row; ReadHeader works through it on its own, gives
 * each field at most one role and returns either the positions as Columns or a message as a
 * string. Letter case and outer blanks make no difference to a name. Columns::Computed then names
 * what is written after the kept columns, going by the table shape, units and supply column that
 * ReadHeader recorded.
 */
#include "schedule/columns.h"

#include <algorithm>

#include "schedule/field_text.h"
#include "schedule/wording.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

using ventilation::RateKind;

constexpr RateKind kKinds[] = {RateKind::PerPerson, RateKind::PerArea, RateKind::PerRoom};

// The names that spreadsheets and modelling tools give the columns besides the program's own.
constexpr std::string_view kSystemNames[] = {kSystemColumn, "AHU", "Air Handler",
                                             "Air Handling Unit", "Air System"};
constexpr std::string_view kSupplyNames[] = {kSupplyColumn, "Supply Air (cfm)", "Supply Airflow",
                                             "Supply Air",  "Supply (cfm)",     "Supply CFM"};
constexpr std::string_view kDesignNames[] = {kDesignColumn, "Scheduled Outdoor Air (cfm)",
                                             "Design OA (cfm)"};
constexpr std::string_view kRoomNames[] = {kRoomColumn, "Room No.", "Room No", "Room Number",
                                           "Room #"};
constexpr std::string_view kAreaStems[] = {"Area", "Floor Area"};
constexpr std::string_view kSpecificNames[] = {kSpecificColumn, "Occupancy Category", "Space Type"};
constexpr std::string_view kEzNames[] = {"Ez", "Zone Air Distribution Effectiveness"};
constexpr std::string_view kDiversityNames[] = {"D", "Occupant Diversity"};
constexpr std::string_view kSquareMetreUnits[] = {"(m2)", "(m\xC2\xB2)"};
constexpr std::string_view kAreaUnits[] = {"(sq.ft.)", "(sq ft)", "(sq. ft.)",
                                           "(SF)",     "(ft2)",   "(ft\xC2\xB2)"};

template <std::size_t N>
bool NamesAnyOf(std::string_view field, const std::string_view (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names),
                     [field](std::string_view name) { return NamesColumn(field, name); });
}

// "Area", "Floor Area", and either with a unit: "Area (SF)"; with squareMetres, "Area (m2)".
bool NamesArea(std::string_view field, bool squareMetres = false) {
  const std::string_view name = TrimBlanks(field);
  for (const std::string_view stem : kAreaStems) {
    if (name.size() < stem.size() ||
        !ventilation::EqualsIgnoringAsciiCase(name.substr(0, stem.size()), stem)) {
      continue;
    }
    // For "Area (SF)" the rest is 5 characters long and trims to 4, so a blank stood between.
    // "Area(SF)" loses nothing and is passed over by the next test.
    const std::string_view unit = TrimBlanks(name.substr(stem.size()));
    if (unit.size() == name.size() - stem.size() && !unit.empty()) {
      continue;  // "Areas": the stem must end at a blank or the end
    }
    // A unit outside the lists is no match, so "Area (acres)" stays an ordinary column, and so
    // does "Area (m2)" unless squareMetres is set.
    if (unit.empty() || NamesAnyOf(unit, kAreaUnits) ||
        (squareMetres && NamesAnyOf(unit, kSquareMetreUnits))) {
      return true;
    }
  }
  return false;
}

// The rate kind whose quantity the field names as a column of its own.
std::optional<RateKind> QuantityKindNamed(std::string_view field, bool squareMetres = false) {
  for (const RateKind kind : kKinds) {
    if (NamesColumn(field, ventilation::WordsOf(kind).quantityColumn)) {
      return kind;
    }
  }
  if (NamesArea(field, squareMetres)) {
    return RateKind::PerArea;
  }
  return std::nullopt;
}

bool Names(const std::vector<std::string>& fields, std::string_view column) {
  return std::any_of(fields.begin(), fields.end(),
                     [column](const std::string& field) { return NamesColumn(field, column); });
}

bool NamesQuantity(const std::vector<std::string>& fields, bool squareMetres = false) {
  return Names(fields, kQuantityColumn) ||
         std::any_of(fields.begin(), fields.end(), [squareMetres](const std::string& field) {
           return QuantityKindNamed(field, squareMetres).has_value();
         });
}

// With combined, the names of both unit systems count, so that a file written in cfm and read
// again for L/s does not keep its old airflows beside the new ones. A Z is computed only where
// there is a supply column; without one, a column of that name is treated as ordinary input and
// kept.
bool IsComputed(std::string_view field, bool withSupply, bool combined = false) {
  const bool computed = combined
                            ? NamesAnyOf(field, kZoneColumnsIp) || NamesAnyOf(field, kZoneColumnsSi)
                            : NamesAnyOf(field, kComputedColumns);
  return computed || (withSupply && NamesColumn(field, kZColumn));
}

bool NamesSpecific(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(),
                     [](const std::string& field) { return NamesAnyOf(field, kSpecificNames); });
}

// The column one of the names stands in, with the field that named it.
struct Named {
  std::optional<std::size_t>* column;
  std::string_view what;  // how a message calls the column
  bool firstCounts;       // a second is passed over rather than refused
};

}  // namespace

std::optional<std::size_t> Columns::QuantityFor(RateKind kind) const {
  // A general Quantity column wins over those by basis. The kind's own value is the index, so the
  // values of RateKind must run from 0 to 2.
  return quantity ? quantity : quantityOfKind[static_cast<std::size_t>(kind)];
}

bool Columns::IsQuantity(std::size_t column) const {
  // An empty optional equals no index, so an absent column never matches, not even for column 0.
  return quantity == column ||
         std::find(quantityOfKind.begin(), quantityOfKind.end(), column) != quantityOfKind.end();
}

// The order here is the order of the indices in RoomComputedText: a name moved or added needs the
// same change there and in ZoneComputedTexts.
std::vector<std::string_view> Columns::Computed() const {
  std::vector<std::string_view> names(std::begin(kComputedColumns), std::end(kComputedColumns));
  if (combined) {
    const auto& zone = units == RateUnits::Si ? kZoneColumnsSi : kZoneColumnsIp;
    names.assign(std::begin(zone), std::end(zone));
  }
  if (supply) {
    names.push_back(kZColumn);
  }
  return names;
}

bool NamesColumn(std::string_view field, std::string_view column) {
  // Only the field is trimmed, so column must be given without blanks at its ends.
  return ventilation::EqualsIgnoringAsciiCase(TrimBlanks(field), column);
}

// An area in square metres does not count as the quantity here, unlike in IsCombinedHeader.
bool IsHeader(const std::vector<std::string>& fields) {
  return Names(fields, kClassColumn) && NamesSpecific(fields) && NamesQuantity(fields);
}

bool IsCombinedHeader(const std::vector<std::string>& fields) {
  return NamesSpecific(fields) && NamesQuantity(fields, true);
}

std::variant<Columns, std::string> ReadHeader(const std::vector<std::string>& fields,
                                              const HeaderRules& rules) {
  Columns columns;
  columns.combined = rules.combined;
  columns.units = rules.units;
  columns.count = fields.size();
  std::optional<std::size_t> applicationClass;
  std::optional<std::size_t> specificApplication;
  std::array<std::optional<std::size_t>, 3> ofKind;
  const auto twice = [&fields](std::string_view what, std::size_t first, std::size_t second) {
    return "the header names the " + std::string(what) +
           " column twice: " + Quoted(TrimBlanks(fields[first])) + " and " +
           Quoted(TrimBlanks(fields[second]));
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string_view field = fields[i];
    Named named{};
    // The first test that fits decides, so the order of the branches matters. Ez and D are looked
    // for only with combined rules; otherwise such fields are ordinary columns and are kept.
    if (NamesColumn(field, kClassColumn)) {
      named = {&applicationClass, kClassColumn, false};
    } else if (NamesAnyOf(field, kSpecificNames)) {
      named = {&specificApplication, kSpecificColumn, false};
    } else if (NamesColumn(field, kQuantityColumn)) {
      named = {&columns.quantity, kQuantityColumn, false};
    } else if (NamesAnyOf(field, kSystemNames)) {
      named = {&columns.system, kSystemColumn, false};
    } else if (NamesAnyOf(field, kSupplyNames)) {
      named = {&columns.supply, "supply", false};
    } else if (NamesAnyOf(field, kDesignNames)) {
      named = {&columns.design, "design outdoor air", false};
    } else if (NamesAnyOf(field, kRoomNames)) {
      named = {&columns.room, kRoomColumn, true};
    } else if (rules.combined && NamesAnyOf(field, kEzNames)) {
      named = {&columns.ez, "Ez", false};
    } else if (rules.combined && NamesAnyOf(field, kDiversityNames)) {
      named = {&columns.diversity, "D", false};
    } else if (const auto kind = QuantityKindNamed(field, rules.combined)) {
      // Without squareMetres, NamesArea accepts the square foot spellings and the bare stems, so
      // an area that fails it was matched by its m2 unit. A bare "Area" therefore leaves areaUnits
      // at Ip.
      if (*kind == RateKind::PerArea && !NamesArea(field)) {
        columns.areaUnits = RateUnits::Si;
      }
      const auto at = static_cast<std::size_t>(*kind);
      const std::string_view what = *kind == RateKind::PerArea
                                        ? std::string_view("area")
                                        : ventilation::WordsOf(*kind).quantityColumn;
      named = {&ofKind[at], what, false};
    }
    // Two spellings of one role clash as well: "AHU" beside "System" is refused, as nothing tells
    // which one to read. For a room the first column counts, so "Room" followed by "Room Number"
    // is accepted and the second is merely kept.
    if (named.column != nullptr && named.column->has_value() && !named.firstCounts) {
      return twice(named.what, **named.column, i);
    }
    if (named.column != nullptr && !named.column->has_value()) {
      *named.column = i;
    }
  }
  if ((!applicationClass && !rules.combined) || !specificApplication ||
      !NamesQuantity(fields, rules.combined)) {
    return std::string("the header lacks a column that a schedule needs");
  }
  // This needs a pass of its own: whether Z counts as computed depends on the supply column, which
  // may stand to its right.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!IsComputed(fields[i], columns.supply.has_value(), rules.combined)) {
      columns.kept.push_back(i);  // an earlier run's computed columns are computed again
    }
  }
  // kNoColumn can arise only with combined rules, since a missing class was refused above
  // otherwise.
  columns.applicationClass = applicationClass.value_or(kNoColumn);
  columns.basisColumns = ofKind;
  columns.specificApplication = *specificApplication;
  // Beside a Quantity column, the columns of one basis are ordinary columns.
  if (!columns.quantity) {
    columns.quantityOfKind = ofKind;
  }
  return columns;
}

// Judges the first row only, however many were searched; rowsLookedAt serves just the wording.
std::string NoHeaderMessage(const std::vector<std::string>& firstRow, std::size_t rowsLookedAt) {
  std::vector<std::string> missing;
  for (const std::string_view column : {kClassColumn, kSpecificColumn}) {
    if (!Names(firstRow, column)) {
      missing.push_back(Quoted(column));
    }
  }
  // A column of one basis will do as well, so a row with an "Area" column is not said to lack
  // Quantity.
  if (!NamesQuantity(firstRow)) {
    missing.push_back(Quoted(kQuantityColumn));
  }
  std::vector<std::string> byBasis;
  for (const RateKind kind : kKinds) {
    byBasis.push_back(Quoted(ventilation::WordsOf(kind).quantityColumn));
  }
  return "the first row has no column" + std::string(missing.size() > 1 ? "s " : " ") +
         Listed(missing, "and") + ": a header row naming " + Quoted(kClassColumn) + ", " +
         Quoted(kSpecificColumn) + " and " + Quoted(kQuantityColumn) + " (or, in its place, " +
         Listed(byBasis, "or") + ") must stand within the first " + std::to_string(rowsLookedAt) +
         " rows";
}

}  // namespace schedule
