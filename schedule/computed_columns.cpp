#include "schedule/computed_columns.h"
#include "schedule/zone_procedure.h"

#include "ventilation/rate_table.h"

namespace schedule {

std::string ThreeDecimals(const mpq_class& value) {
  const mpq_class scaled = value * 1000 + mpq_class(1, 2);
  mpz_class thousandths;
  mpz_fdiv_q(thousandths.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  std::string digits = thousandths.get_str();
  if (digits.size() < 4) {
    digits.insert(0, 4 - digits.size(), '0');
  }
  digits.insert(digits.size() - 3, ".");
  return digits;
}

std::string WholeHalfUp(const mpq_class& value) {
  const mpq_class shifted = value + mpq_class(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), shifted.get_num_mpz_t(), shifted.get_den_mpz_t());
  return whole.get_str();
}

std::vector<std::string> ZoneComputedTexts(const Room& room, bool withSupply) {
  const ZoneAirflow& zone = *room.zone;
  std::vector<std::string> texts = {AirflowText(zone.vbzWritten, zone.units),
                                    AirflowText(zone.vozWritten, zone.units)};
  if (withSupply) {
    const auto z = RoomFraction(room);
    texts.push_back(z ? ThreeDecimals(*z) : std::string());
  }
  return texts;
}

std::string ZText(const Room& room) {
  // A room supplied nothing has no fraction.
  const bool supplied = room.supply && !room.supply->digits.empty();
  return supplied ? QuotientToThreePlaces(room.airflow, *room.supply) : std::string();
}

std::vector<std::string> RoomComputedTexts(const Room& room, bool withSupply) {
  if (room.zone) {
    return ZoneComputedTexts(room, withSupply);
  }
  std::vector<std::string> texts = {
      std::string(ventilation::WordsOf(room.entry->rate.Kind).basis),
      std::string(room.entry->rate.RateText),
      room.airflow.Text(),
  };
  if (withSupply) {
    texts.push_back(ZText(room));
  }
  return texts;
}

std::vector<std::string> SystemRowTexts(const SystemRow& row) {
  std::vector<std::string> texts = {row.name, std::to_string(row.rooms), row.outdoorAir.Text()};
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
    texts.back() = total.intake->get_str();
  }
  return texts;
}

}  // namespace schedule
