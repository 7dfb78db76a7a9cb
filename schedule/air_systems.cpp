#include "schedule/air_systems.h"

#include <algorithm>

namespace schedule {

std::string SystemKey(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return key;
}

bool SystemFigures::HasFractions() const {
  return HasFigures() && unsuppliedLine == 0 && supply > 0;
}

mpq_class SystemFigures::X() const {
  return mpq_class(outdoorAir.Exact()) / supply;
}

mpq_class SystemFigures::Y() const {
  const mpq_class x = X();
  return x / (1 + x - critical);
}

mpz_class SystemFigures::Intake() const {
  const mpq_class intake = mpq_class(outdoorAir.Exact()) / (1 + X() - critical);
  mpz_class whole;
  mpz_cdiv_q(whole.get_mpz_t(), intake.get_num_mpz_t(), intake.get_den_mpz_t());
  return whole;
}

SystemFigures& AirSystems::Of(std::string_view name) {
  auto [found, added] = index_.try_emplace(SystemKey(name), systems_.size());
  if (added) {
    systems_.emplace_back().name = name;
  }
  return systems_[found->second];
}

void AirSystems::Add(const Room& room) {
  SystemFigures& system = Of(room.system);
  ++system.rooms;
  system.outdoorAir += room.airflow;
  if (!withSupply_) {
    return;
  }
  if (!room.supply) {
    if (system.unsuppliedLine == 0) {
      system.unsuppliedLine = room.line;
    }
    return;
  }
  const mpq_class supply = room.supply->Rational();
  system.supply += supply;
  // A room that is supplied nothing needs nothing: Z = 0.
  const mpq_class fraction =
      supply == 0 ? mpq_class(0) : mpq_class(mpq_class(room.airflow.Exact()) / supply);
  if (system.criticalLine == 0 || fraction > system.critical) {
    system.critical = fraction;
    system.criticalLine = room.line;
    system.criticalRoom = room.name;
    system.criticalOutdoorAir = room.airflow;
    system.criticalSupply = supply;
  }
}

void AirSystems::AddBad(std::string_view system, long line) {
  Of(system).badLines.push_back(line);
}

std::vector<std::string> AirSystems::WithoutFigures() const {
  std::vector<std::string> names;
  for (const SystemFigures& system : systems_) {
    if (!system.HasFigures()) {
      names.push_back(system.name);
    }
  }
  return names;
}

}  // namespace schedule
