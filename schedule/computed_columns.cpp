#include "schedule/computed_columns.h"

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

std::vector<std::string> RoomComputedTexts(const Room& room, bool withSupply) {
  std::vector<std::string> texts = {
      std::string(ventilation::WordsOf(room.entry->rate.Kind).basis),
      std::string(room.entry->rate.RateText),
      room.airflow.Text(),
  };
  if (withSupply) {
    // A room supplied nothing has no fraction.
    const bool supplied = room.supply && !room.supply->digits.empty();
    texts.push_back(supplied ? QuotientToThreePlaces(room.airflow, *room.supply) : std::string());
  }
  return texts;
}

std::vector<std::string> SystemRowTexts(const SystemFigures& system, bool withSupply) {
  std::vector<std::string> texts = {system.name, std::to_string(system.rooms),
                                    system.outdoorAir.Text()};
  if (!withSupply || system.unsuppliedLine != 0) {
    texts.resize(std::size(kSystemsHeader));
  } else if (system.supply == 0) {
    texts.push_back("0");
    texts.resize(std::size(kSystemsHeader) - 1);  // no fraction of no supply
    texts.push_back("0");
  } else {
    texts.push_back(WholeHalfUp(system.supply));
    texts.push_back(ThreeDecimals(system.X()));
    texts.push_back(system.criticalRoom);
    texts.push_back(std::to_string(system.criticalLine));
    texts.push_back(ThreeDecimals(system.critical));
    texts.push_back(ThreeDecimals(system.Y()));
    texts.push_back(system.Intake().get_str());
  }
  return texts;
}

std::vector<std::string> SystemsTotalTexts(const std::vector<SystemFigures>& systems,
                                           bool withSupply) {
  std::size_t rooms = 0;
  WholeCfm outdoorAir;
  mpq_class supply;
  mpz_class intake;
  for (const SystemFigures& system : systems) {
    rooms += system.rooms;
    outdoorAir += system.outdoorAir;
    supply += system.supply;
    if (system.HasFractions()) {
      intake += system.Intake();
    }
  }
  std::vector<std::string> texts(std::size(kSystemsHeader));
  texts.front() = "Total";
  texts[1] = std::to_string(rooms);
  texts[2] = outdoorAir.Text();
  if (withSupply) {
    texts[3] = WholeHalfUp(supply);
    texts.back() = intake.get_str();
  }
  return texts;
}

}  // namespace schedule
