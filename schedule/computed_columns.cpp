/*
 * Writes computed figures as table cells, with an empty string where a figure doesn't exist, so
 * that each text stays under its heading. Rooms and systems come in two kinds, rated by the
 * built-in table or by one of the combined shape; for a room, a set zone selects the second.
 * ThreeDecimals and WholeHalfUp take exact GMP rationals and round them by integer floor division,
 * without floating point. The rows carry no headings, so their order must follow SystemsHeader,
 * ZoneSystemsHeader or Columns::Computed.
 */
#include "schedule/computed_columns.h"
#include "schedule/zone_procedure.h"

#include "ventilation/rate_table.h"

namespace schedule {

std::vector<std::string_view> SystemsHeader(bool withDesign) {
  std::vector<std::string_view> names(std::begin(kSystemsHeader), std::end(kSystemsHeader));
  if (withDesign) {
    names.insert(names.end(), std::begin(kDesignSystemColumns), std::end(kDesignSystemColumns));
  }
  return names;
}

std::string ThreeDecimals(const mpq_class& value) {
  // floor((2000 n + d) / 2d) on the integers, which needs no reduction to lowest terms.
  const mpz_class twiceDenominator = 2 * value.get_den();
  // For 1/16 this is 2000 + 16 = 2016, and 2016 / 32 floors to 63, written "0.063": the half is
  // rounded up.
  const mpz_class scaled = 2000 * value.get_num() + value.get_den();
  mpz_class thousandths;
  mpz_fdiv_q(thousandths.get_mpz_t(), scaled.get_mpz_t(), twiceDenominator.get_mpz_t());
  std::string digits = thousandths.get_str();
  if (digits.size() < 4) {
    digits.insert(0, 4 - digits.size(), '0');
  }
  digits.insert(digits.size() - 3, ".");
  return digits;
}

std::string WholeHalfUp(const mpq_class& value) {
  // Adding a half and then flooring sends ties upward for negative values too: -2.5 becomes -2.
  const mpq_class shifted = value + mpq_class(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
  return whole.get_str();
}

std::string ZText(const Room& room) {
  // A room supplied nothing has no fraction.
  const bool supplied = room.supply && !room.supply->digits.empty();
  // Without the test an absent supply would be dereferenced and a supply of 0 divided by.
  return supplied ? QuotientToThreePlaces(room.airflow, *room.supply) : std::string();
}

std::vector<std::string> ZoneComputedTexts(const Room& room, bool withSupply) {
  const ZoneAirflow& zone = *room.zone;
  std::vector<std::string> texts = {AirflowText(zone.vbzWritten, zone.units),
                                    AirflowText(zone.vozWritten, zone.units)};
  if (withSupply && zone.units == RateUnits::Ip) {
    texts.push_back(ZText(room));  // Voz as written is a whole airflow, as the built-in's
  } else if (withSupply) {
    const auto z = RoomFraction(room);
    texts.push_back(z ? ThreeDecimals(*z) : std::string());
  }
  return texts;
}

std::string RoomComputedText(const Room& room, bool withSupply, std::size_t column) {
  if (room.zone) {
    // The index is not checked: column must be below 2, or below 3 withSupply.
    return std::move(ZoneComputedTexts(room, withSupply)[column]);
  }
  switch (column) {
    case 0:
      return std::string(ventilation::WordsOf(room.entry->rate.Kind).basis);
    case 1:
      return std::string(room.entry->rate.RateText);
    case 2:
      return room.airflow.Text();
    default:
      return ZText(room);
  }
}

std::vector<std::string> RoomComputedTexts(const Room& room, bool withSupply) {
  if (room.zone) {
    return ZoneComputedTexts(room, withSupply);
  }
  std::vector<std::string> texts;
  for (std::size_t column = 0; column < (withSupply ? 4u : 3u); ++column) {
    texts.push_back(RoomComputedText(room, withSupply, column));
  }
  return texts;
}

std::vector<std::string> ZoneSystemsHeader(RateUnits units) {
  const std::string unit = " (" + std::string(FlowUnit(units)) + ")";
  // The system rows and the Total below fill these eleven columns by index, so a heading moved or
  // added changes those indices too.
  return {"System",        "Rooms",         "D",   "Vou" + unit, "Vps" + unit, "Xs",
          "Critical Room", "Critical Line", "Zpz", "Ev",         "Vot" + unit};
}

namespace {

// Vot where it has a value: a single zone's Voz, or Vou / Ev where Ev is known.
std::optional<mpq_class> ZoneVot(const ZoneSystemFigures& system, EvMethod method,
                                 bool withSupply) {
  // A single zone and the simplified method give a Vot without any supply airflow. In the
  // remaining case it is asked for only where the system has supply air.
  if (system.SingleZone() || method == EvMethod::Simplified || (withSupply && system.HasSupply())) {
    return system.Vot(method);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ZoneSystemRowTexts(const ZoneSystemFigures& system, EvMethod method,
                                            bool withSupply) {
  const RateUnits units = system.Units();
  std::vector<std::string> texts = {system.Name(), std::to_string(system.Rooms()),
                                    ThreeDecimals(system.Diversity().value_or(1)),
                                    AirflowText(RoundedUp(system.Vou(), units), units)};
  texts.resize(11);
  if (withSupply) {
    texts[4] = AirflowText(RoundedHalfUp(system.Vps(), units), units);
  }
  if (withSupply && system.HasSupply()) {
    const ZoneCritical& critical = *system.Critical();
    texts[5] = ThreeDecimals(system.Xs());
    texts[6] = critical.name;
    texts[7] = std::to_string(critical.line);
    texts[8] = ThreeDecimals(critical.zpz);
  }
  // A single zone has its Ev left blank, though its Vot still follows in the last column.
  if (!system.SingleZone() &&
      (method == EvMethod::Simplified || (withSupply && system.HasSupply()))) {
    texts[9] = ThreeDecimals(system.Ev(method));
  }
  if (const auto vot = ZoneVot(system, method, withSupply)) {
    texts[10] = AirflowText(*vot, units);
  }
  return texts;
}

std::vector<std::string> ZoneSystemsTotalTexts(const std::vector<ZoneSystemFigures>& systems,
                                               EvMethod method, bool withSupply) {
  std::size_t rooms = 0;
  mpq_class vou;
  mpq_class vps;
  mpq_class vot;
  bool everyVot = true;
  RateUnits units = RateUnits::Ip;
  for (const ZoneSystemFigures& system : systems) {
    // The systems must share their units, as those of the last one are used for the Total.
    units = system.Units();
    rooms += system.Rooms();
    // The rounded figures are summed, not the exact ones, so that the Total agrees with the rows
    // above it: rows showing 101 and 201 give 302, even where the exact values come to 300.5.
    vou += RoundedUp(system.Vou(), units);
    vps += RoundedHalfUp(system.Vps(), units);
    const auto each = ZoneVot(system, method, withSupply);
    // One system without a Vot blanks the total, as a partial sum would pass for the whole. The 0
    // added in its place is then never shown.
    everyVot = everyVot && each.has_value();
    vot += each.value_or(0);
  }
  std::vector<std::string> texts(11);
  texts[0] = "Total";
  texts[1] = std::to_string(rooms);
  texts[3] = AirflowText(vou, units);
  if (withSupply) {
    texts[4] = AirflowText(vps, units);
  }
  if (everyVot) {
    texts[10] = AirflowText(vot, units);
  }
  return texts;
}

std::vector<std::string> SystemRowTexts(const SystemRow& row) {
  std::vector<std::string> texts = {row.name, std::to_string(row.rooms), row.outdoorAir.Text()};
  // Texts are appended by position: fractions without a supply would slide one column to the left,
  // so a row that has fractions must have a supply.
  if (row.supply) {
    texts.push_back(WholeHalfUp(*row.supply));
  }
  if (row.fractions) {
    const SystemRow::Fractions& fractions = *row.fractions;
    texts.push_back(ThreeDecimals(fractions.x));
    texts.push_back(fractions.critical.room.name);
    texts.push_back(std::to_string(fractions.critical.room.line));
    texts.push_back(ThreeDecimals(fractions.z));
    texts.push_back(ThreeDecimals(fractions.y));
  }
  texts.resize(std::size(kSystemsHeader) - 1);
  // With supply air of 0 there is no fraction, and no intake.
  texts.push_back(row.supply ? row.intake.get_str() : std::string());
  if (row.designColumn) {
    // Both texts are added even when blank, as SystemsHeader has two more headings withDesign.
    texts.push_back(row.design ? WholeHalfUp(*row.design) : std::string());
    texts.push_back(row.margin ? WholeHalfUp(*row.margin) : std::string());
  }
  return texts;
}

std::vector<std::string> SystemsTotalTexts(const SystemsTotal& total) {
  std::vector<std::string> texts(std::size(kSystemsHeader));
  texts.front() = "Total";
  texts[1] = std::to_string(total.rooms);
  texts[2] = total.outdoorAir.Text();
  if (total.supply) {
    texts[3] = WholeHalfUp(*total.supply);
  }
  if (total.intake) {
    // The last text is the intake only until the resize below adds the design columns, which the
    // Total leaves blank.
    texts.back() = total.intake->get_str();
  }
  if (total.designColumn) {
    texts.resize(texts.size() + std::size(kDesignSystemColumns));
  }
  return texts;
}

}  // namespace schedule
