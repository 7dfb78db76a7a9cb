#include "schedule/zone_system.h"

#include <algorithm>

#include "schedule/computed_columns.h"
#include "schedule/system_figures.h"
#include "schedule/wording.h"
#include "schedule/zone_reading.h"

namespace schedule {

void ZoneSystemFigures::Add(const RowReading& reading, std::size_t id) {
  if (reading.kind == RowKind::Bad) {
    badLines_.push_back(reading.room.line);
    return;
  }
  const Room& room = reading.room;
  const ZoneAirflow& zone = *room.zone;
  units_ = zone.units;
  ++rooms_;
  peoplePart_ += zone.peoplePart;
  otherPart_ += zone.vbz - zone.peoplePart;
  singleVoz_ += zone.vozWritten;
  if (zone.diversity) {
    diversities_[*zone.diversity].push_back(room.line);
  }
  if (!room.supply) {
    return;
  }
  const mpq_class supply = SupplyIn(*room.supply, zone.units);
  supply_ += supply;
  const mpq_class zpz = supply > 0 ? zone.vozWritten / supply : mpq_class(0);
  if (!critical_ || zpz > critical_->zpz || (zpz == critical_->zpz && id < critical_->id)) {
    critical_ = ZoneCritical{id, room.name, room.line, zpz};
  }
}

void ZoneSystemFigures::Remove(const RowReading& reading, std::size_t id) {
  if (reading.kind == RowKind::Bad) {
    badLines_.erase(std::find(badLines_.begin(), badLines_.end(), reading.room.line));
    return;
  }
  const Room& room = reading.room;
  const ZoneAirflow& zone = *room.zone;
  --rooms_;
  peoplePart_ -= zone.peoplePart;
  otherPart_ -= zone.vbz - zone.peoplePart;
  singleVoz_ -= zone.vozWritten;
  if (zone.diversity) {
    auto& lines = diversities_[*zone.diversity];
    lines.erase(std::find(lines.begin(), lines.end(), room.line));
    if (lines.empty()) {
      diversities_.erase(*zone.diversity);
    }
  }
  if (room.supply) {
    supply_ -= SupplyIn(*room.supply, zone.units);
  }
  if (critical_ && critical_->id == id) {
    critical_.reset();
    criticalLost_ = true;
  }
}

std::optional<mpq_class> ZoneSystemFigures::Diversity() const {
  if (diversities_.size() > 1) {
    return std::nullopt;
  }
  return diversities_.empty() ? mpq_class(1) : diversities_.begin()->first;
}

mpq_class ZoneSystemFigures::Vou() const {
  return Diversity().value_or(1) * peoplePart_ + otherPart_;
}

mpq_class ZoneSystemFigures::Ev(EvMethod method) const {
  if (method == EvMethod::Simplified) {
    const mpq_class d = Diversity().value_or(1);
    return d < mpq_class(3, 5) ? mpq_class(22, 25) * d + mpq_class(11, 50) : mpq_class(3, 4);
  }
  return 1 + Xs() - critical_->zpz;
}

mpq_class ZoneSystemFigures::Vot(EvMethod method) const {
  if (SingleZone()) {
    return singleVoz_;
  }
  return RoundedUp(Vou() / Ev(method), units_);
}

std::string ZoneSystemFigures::WhyNoFigures(EvMethod method, bool withSupply) const {
  if (!badLines_.empty()) {
    return LinesListed(badLines_) + (badLines_.size() == 1 ? " has a problem" : " have problems");
  }
  if (diversities_.size() > 1) {
    std::vector<std::string> given;
    for (const auto& [value, lines] : diversities_) {
      given.push_back(ThreeDecimals(value) + " (" + LinesListed(lines) + ")");
    }
    return "its rooms give more than one occupant diversity D: " + Listed(given, "and");
  }
  if (withSupply && !SingleZone() && method == EvMethod::Calculated && HasSupply() &&
      Ev(method) <= 0) {
    return "Ev = 1 + Xs - Zpz is not above 0: the supply of the critical room " +
           Quoted(critical_->name) + " (line " + std::to_string(critical_->line) + ") is too low";
  }
  return {};
}

}  // namespace schedule
