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

mpq_class RateOf(const RateRow& rates, std::size_t kind) {
  return rates.rates[kind] ? rates.rates[kind]->value.Rational() : mpq_class(0);
}

mpq_class Tenths(RateUnits units) {
  return units == RateUnits::Si ? mpq_class(10) : mpq_class(1);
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

ZoneAirflow ZoneAirflowOf(const RateRow& rates, RateUnits tableUnits,
                          const ZoneQuantities& quantities, RateUnits outputUnits) {
  ZoneAirflow zone;
  zone.units = outputUnits;
  zone.people = quantities.people.value_or(0);
  zone.area = quantities.area.value_or(0) * AreaFactor(quantities.areaUnits, tableUnits);
  zone.rooms = quantities.rooms.value_or(0);
  zone.ez = quantities.ez;
  zone.diversity = quantities.diversity;
  const mpq_class flow = FlowFactor(tableUnits, outputUnits);
  zone.peoplePart = RateOf(rates, 0) * zone.people * flow;
  zone.vbz =
      zone.peoplePart + (RateOf(rates, 1) * zone.area + RateOf(rates, 2) * zone.rooms) * flow;
  zone.voz = zone.vbz / zone.ez;
  zone.vbzWritten = RoundedUp(zone.vbz, outputUnits);
  zone.vozWritten = RoundedUp(zone.voz, outputUnits);
  return zone;
}

mpq_class RoundedUp(const mpq_class& airflow, RateUnits units) {
  const mpq_class scale = Tenths(units);
  return mpq_class(Ceiling(airflow * scale)) / scale;
}

mpq_class RoundedHalfUp(const mpq_class& airflow, RateUnits units) {
  const mpq_class scale = Tenths(units);
  return mpq_class(Floor(airflow * scale + mpq_class(1, 2))) / scale;
}

std::string AirflowText(const mpq_class& rounded, RateUnits units) {
  if (units == RateUnits::Ip) {
    return Floor(rounded).get_str();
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
