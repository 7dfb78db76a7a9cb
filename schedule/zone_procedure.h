#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>

#include "schedule/rate_file.h"

// The ventilation rate procedure of a table in the combined shape: a rate per person, per area
// and per room, added (Vbz = Rp Pz + Ra Az + Rr Nr), and corrected by the zone's air
// distribution (Voz = Vbz / Ez).
namespace schedule {

// 1 cfm = 0.4719474432 L/s and 1 sq.ft. = 0.09290304 m2, both exact by definition.
mpq_class LitresPerCfm();
mpq_class SquareMetresPerSquareFoot();

// What a room gives for each rate kind, in ventilation::RateKind's order: people, area (in the
// schedule's area unit) and rooms; nothing where its column is empty or missing.
struct ZoneQuantities {
  std::optional<mpq_class> people;
  std::optional<mpq_class> area;
  std::optional<mpq_class> rooms;
  RateUnits areaUnits = RateUnits::Ip;  // sq.ft. or m2
  mpq_class ez = 1;
  std::optional<mpq_class> diversity;  // D, where the room gives it
};

// One zone's figures, exact, in the output's units (cfm or L/s).
struct ZoneAirflow {
  RateUnits units = RateUnits::Ip;  // of the airflows
  mpq_class people;                 // Pz
  mpq_class area;                   // Az, in the table's area unit
  mpq_class rooms;                  // Nr
  mpq_class ez = 1;
  mpq_class peoplePart;  // Rp Pz, which the occupant diversity of a system scales
  mpq_class vbz;
  mpq_class voz;
  // As written: rounded up to whole cfm, or to a tenth of a L/s.
  mpq_class vbzWritten;
  mpq_class vozWritten;
  std::optional<mpq_class> diversity;  // D, where the room gives it
};

// The rates of a row and a room's quantities give its airflow, in output units. The caller has
// made sure that each rate the row gives that is not 0 has its quantity.
ZoneAirflow ZoneAirflowOf(const RateRow& rates, RateUnits tableUnits, ZoneQuantities quantities,
                          RateUnits outputUnits);

// An airflow rounded up as the outputs write it: whole cfm, or L/s to one decimal.
mpq_class RoundedUp(const mpq_class& airflow, RateUnits units);
// Rounded half up, likewise.
mpq_class RoundedHalfUp(const mpq_class& airflow, RateUnits units);
// The text of an airflow already rounded: "1177" or "555.6".
std::string AirflowText(const mpq_class& rounded, RateUnits units);
// "cfm" or "L/s".
std::string_view FlowUnit(RateUnits units);

}  // namespace schedule
