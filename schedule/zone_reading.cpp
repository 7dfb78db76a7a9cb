/*
 * Turns the text fields of one room's row into exact quantities and its airflow, or into a message
 * with the column at fault. ReadZone first settles which rate kinds the row needs and which column
 * feeds each, then checks that none is empty, then parses them, Ez and D. The first fault ends the
 * reading with a null zone. Arrays here are indexed by rate kind, in one order: people, area,
 * rooms.
 */
#include "schedule/zone_reading.h"

#include <array>
#include <vector>

#include "schedule/field_text.h"
#include "schedule/quantity_field.h"
#include "schedule/wording.h"

namespace schedule {
namespace {

using ventilation::RateKind;

bool RatedBy(const RateRow& row, std::size_t kind) {
  // A rate without digits counts as no rate: its quantity is neither asked for nor read.
  return row.rates[kind] && !row.rates[kind]->value.digits.empty();
}

std::string QuantityColumnName(std::size_t kind, const Columns& columns) {
  if (kind == static_cast<std::size_t>(RateKind::PerArea)) {
    return columns.areaUnits == RateUnits::Si ? "Area (m2)" : "Area (sq.ft.)";
  }
  return std::string(ventilation::WordsOf(static_cast<RateKind>(kind)).quantityColumn);
}

ZoneReading Fault(std::string message, std::optional<std::size_t> column) {
  return ZoneReading{nullptr, std::move(message), column};
}

// The fault of a room that leaves empty a quantity its application is rated by.
ZoneReading MissingQuantities(const TableEntry& entry, const std::vector<std::size_t>& kinds,
                              const std::array<std::optional<std::size_t>, 3>& source,
                              const Columns& columns, const FieldOfRow& field) {
  std::vector<std::string> bases;
  std::vector<std::string> missing;
  std::optional<std::size_t> firstMissing;
  for (const std::size_t kind : kinds) {
    bases.emplace_back(ventilation::WordsOf(static_cast<RateKind>(kind)).basis);
    if (field(source[kind]).empty()) {
      missing.push_back(QuantityColumnName(kind, columns));
      // A column the schedule lacks has no position, so a later one takes its place: with no
      // People column and an empty area field, the fault points at the area.
      firstMissing = firstMissing ? firstMissing : source[kind];
    }
  }
  return Fault(std::string(entry.specificApplication) + " is rated " + Listed(bases, "and") +
                   ": give " + Listed(missing, "and"),
               firstMissing);
}

}  // namespace

mpq_class SupplyIn(const ExactDecimal& supplyCfm, RateUnits units) {
  const mpq_class cfm = supplyCfm.Rational();
  return units == RateUnits::Si ? cfm * LitresPerCfm() : cfm;
}

ZoneReading ReadZone(const TableEntry& entry, RateUnits tableUnits, const Columns& columns,
                     const FieldOfRow& field) {
  const RateRow& row = *entry.row;
  std::vector<std::size_t> kinds;
  for (std::size_t kind = 0; kind < 3; ++kind) {
    if (RatedBy(row, kind)) {
      kinds.push_back(kind);
    }
  }
  // Quantity serves an application of one rate alone, where that rate's own column is empty.
  std::array<std::optional<std::size_t>, 3> source = columns.basisColumns;
  // With one rate per person, an empty People field and a Quantity of 12, people becomes 12. Where
  // Quantity is empty too, the fault points at its column but names the rate's own.
  if (kinds.size() == 1 && columns.quantity && field(source[kinds.front()]).empty()) {
    source[kinds.front()] = columns.quantity;
  }
  // Emptiness is checked for each kind before anything is parsed, so one message names all the
  // gaps.
  for (const std::size_t kind : kinds) {
    if (field(source[kind]).empty()) {
      return MissingQuantities(entry, kinds, source, columns, field);
    }
  }
  ZoneQuantities quantities;
  quantities.areaUnits = columns.areaUnits;
  // In the order of the rate kinds, so that kind picks its target. A kind without a rate stays
  // unset and counts as 0.
  std::optional<mpq_class>* targets[] = {&quantities.people, &quantities.area, &quantities.rooms};
  for (const std::size_t kind : kinds) {
    const std::string_view text = field(source[kind]);
    if (!IsUtf8(text)) {
      return Fault(Quoted(QuantityColumnName(kind, columns)) + " is not UTF-8 text", source[kind]);
    }
    const auto read = ReadQuantityField(text);
    if (const auto* error = std::get_if<std::string>(&read)) {
      return Fault(*error, source[kind]);
    }
    *targets[kind] = std::get<ExactDecimal>(read).Rational();
  }
  if (const std::string_view ez = field(columns.ez); !ez.empty()) {
    const auto read = ReadQuantityField(ez, "Ez");
    if (const auto* error = std::get_if<std::string>(&read)) {
      return Fault(*error, columns.ez);
    }
    quantities.ez = std::get<ExactDecimal>(read).Rational();
    // ZoneAirflowOf divides by Ez, so 0 has to stop here; an empty field keeps the default of 1.
    if (quantities.ez == 0) {
      return Fault("Ez " + Quoted(ez) + " is not above 0", columns.ez);
    }
  }
  if (const std::string_view d = field(columns.diversity); !d.empty()) {
    const auto read = ReadQuantityField(d, "D");
    if (const auto* error = std::get_if<std::string>(&read)) {
      return Fault(*error, columns.diversity);
    }
    quantities.diversity = std::get<ExactDecimal>(read).Rational();
    // D is only carried along in the zone: the system's Vou applies it.
    if (*quantities.diversity == 0 || *quantities.diversity > 1) {
      return Fault("D " + Quoted(d) + " is not above 0 and at most 1", columns.diversity);
    }
  }
  return ZoneReading{std::make_shared<const ZoneAirflow>(
                         ZoneAirflowOf(row, tableUnits, std::move(quantities), columns.units)),
                     {},
                     {}};
}

}  // namespace schedule
