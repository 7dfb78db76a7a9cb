#include "schedule/zone_procedure.h"

namespace schedule {
namespace {

mpz_class Ceiling(const mpq_class& value) {
  mpz_class whole;
  mpz_cdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return whole;
}

mpz_class Floor(const mpq_class& value) {
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return whole;
}

// What one unit of the table's flow is in the output's.
mpq_class FlowFactor(RateUnits from, RateUnits to) {
  if (from == to) {
    return 1;
  }
  return from == RateUnits::Ip ? LitresPerCfm() : 1 / LitresPerCfm();
}

mpq_class AreaFactor(RateUnits from, RateUnits to) {
  if (from == to) {
    return 1;
  }
  return from == RateUnits::Ip ? SquareMetresPerSquareFoot() : 1 / SquareMetresPerSquareFoot();
}

// rate x quantity added to sum, where the row gives the rate.
void AddProduct(mpq_class& sum, const RateRow& rates, std::size_t kind, const mpq_class& quantity) {
  if (rates.rates[kind] && quantity != 0) {
    sum += rates.rates[kind]->exact * quantity;
  }
}

// The quantity moved into its place where the room gives it; 0 stays otherwise. Moved, not
// copied: each copy of a fraction costs an allocation (bench/schedule_bench).
void TakeGiven(mpq_class& target, std::optional<mpq_class>& given) {
  if (given) {
    target = std::move(*given);
  }
}

}  // namespace

// In lowest terms, as GMP's rationals must be: a factor left in both would make equal values
// compare unequal and leave a quotient's denominator unreduced.
mpq_class LitresPerCfm() {
  static const mpq_class factor = mpq_class(4719474432) / 10000000000;
  return factor;
}

mpq_class SquareMetresPerSquareFoot() {
  static const mpq_class factor = mpq_class(9290304) / 100000000;
  return factor;
}

ZoneAirflow ZoneAirflowOf(const RateRow& rates, RateUnits tableUnits, ZoneQuantities quantities,
                          RateUnits outputUnits) {
  ZoneAirflow zone;
  zone.units = outputUnits;
  TakeGiven(zone.people, quantities.people);
  TakeGiven(zone.area, quantities.area);
  if (quantities.areaUnits != tableUnits) {
    zone.area *= AreaFactor(quantities.areaUnits, tableUnits);
  }
  TakeGiven(zone.rooms, quantities.rooms);
  zone.ez = std::move(quantities.ez);
  zone.diversity = std::move(quantities.diversity);
  // Worked term by term, with no factor of 1 and no division by an Ez of 1: the rationals'
  // reductions were most of the time of a schedule under a table of this shape
  // (bench/schedule_bench).
  AddProduct(zone.peoplePart, rates, 0, zone.people);
  mpq_class others;
  AddProduct(others, rates, 1, zone.area);
  AddProduct(others, rates, 2, zone.rooms);
  if (tableUnits != outputUnits) {
    const mpq_class flow = FlowFactor(tableUnits, outputUnits);
    zone.peoplePart *= flow;
    others *= flow;
  }
  zone.vbz = zone.peoplePart + others;
  zone.voz = zone.ez == 1 ? zone.vbz : zone.vbz / zone.ez;
  zone.vbzWritten = RoundedUp(zone.vbz, outputUnits);
  zone.vozWritten = RoundedUp(zone.voz, outputUnits);
  return zone;
}

mpq_class RoundedUp(const mpq_class& airflow, RateUnits units) {
  if (units == RateUnits::Ip) {
    return mpq_class(Ceiling(airflow));
  }
  mpq_class tenths(Ceiling(airflow * 10), 10);
  tenths.canonicalize();
  return tenths;
}

mpq_class RoundedHalfUp(const mpq_class& airflow, RateUnits units) {
  const mpq_class scale = units == RateUnits::Si ? 10 : 1;
  return mpq_class(Floor(airflow * scale + mpq_class(1, 2))) / scale;
}

std::string AirflowText(const mpq_class& rounded, RateUnits units) {
  if (units == RateUnits::Ip) {
    return Floor(rounded).get_str();  // whole already: its numerator
  }
  const mpz_class tenths = Floor(rounded * 10);
  const mpz_class whole = tenths / 10;
  const mpz_class tenth = tenths % 10;
  return whole.get_str() + "." + tenth.get_str();
}

std::string_view FlowUnit(RateUnits units) {
  return units == RateUnits::Si ? "L/s" : "cfm";
}

}  // namespace schedule
