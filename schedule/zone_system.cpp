/*
 * Keeps one system's sums while rooms are added and taken out, and derives Vou, Ev and Vot from
 * them on request. The sums are exact fractions, so subtracting a room undoes its adding without
 * drift. The largest Zpz cannot be undone that way: Remove only marks it lost, and then either the
 * same room returns with a Zpz as large or SeekCritical goes through the rooms again. HasSupply
 * and WhyNoFigures tell whether Ev and Vot can be worked out.
 */
#include "schedule/zone_system.h"

#include <algorithm>

#include "schedule/computed_columns.h"
#include "schedule/sorted_values.h"
#include "schedule/system_figures.h"
#include "schedule/wording.h"
#include "schedule/zone_reading.h"

namespace schedule {

namespace {

// A room's Zpz = Voz / Vpz, in the units of its airflows; 0 for a room supplied nothing.
mpq_class ZpzOf(const Room& room) {
  // The written Voz counts, not the exact one: 100.2 cfm is written 101, and with a supply of 404
  // cfm Zpz is 1/4.
  const mpq_class supply = SupplyIn(*room.supply, room.zone->units);
  return supply > 0 ? room.zone->vozWritten / supply : mpq_class(0);
}

}  // namespace

// A bad row adds its line alone and no figures; any other must come with a zone, which is read
// unchecked.
void ZoneSystemFigures::Add(const RowReading& reading, std::size_t id) {
  if (reading.kind == RowKind::Bad) {
    InsertSorted(badLines_, reading.room.line);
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
    InsertSorted(diversities_[*zone.diversity], room.line);
  }
  if (!room.supply) {
    return;
  }
  supply_ += SupplyIn(*room.supply, zone.units);
  if (criticalLost_) {
    // The critical room changed without lowering its Zpz: it is still the largest and the
    // first of equals, and no other room need be looked at. Any other room waits for the
    // search.
    if (critical_->id == id && ZpzOf(room) >= critical_->zpz) {
      critical_ = ZoneCritical{id, room.name, room.line, ZpzOf(room)};
      criticalLost_ = false;
    }
    return;
  }
  Consider(room, id);
}

void ZoneSystemFigures::Consider(const Room& room, std::size_t id) {
  const mpq_class zpz = ZpzOf(room);
  // On equal Zpz the lower id wins, so the order in which rooms are added does not matter.
  if (!critical_ || zpz > critical_->zpz || (zpz == critical_->zpz && id < critical_->id)) {
    critical_ = ZoneCritical{id, room.name, room.line, zpz};
  }
}

// Takes the same reading that Add was given: its D is looked up without a check that it is there.
void ZoneSystemFigures::Remove(const RowReading& reading, std::size_t id) {
  if (reading.kind == RowKind::Bad) {
    EraseSorted(badLines_, reading.room.line);
    return;
  }
  const Room& room = reading.room;
  const ZoneAirflow& zone = *room.zone;
  --rooms_;
  peoplePart_ -= zone.peoplePart;
  otherPart_ -= zone.vbz - zone.peoplePart;
  singleVoz_ -= zone.vozWritten;
  if (zone.diversity) {
    const auto found = diversities_.find(*zone.diversity);
    EraseSorted(found->second, room.line);
    // Diversity() counts the values, so one without lines must go.
    if (found->second.empty()) {
      diversities_.erase(found);
    }
  }
  if (!room.supply) {
    return;
  }
  supply_ -= SupplyIn(*room.supply, zone.units);
  if (critical_ && critical_->id == id) {
    criticalLost_ = true;  // its Zpz is kept to compare the room with, should it come back
  }
}

void ZoneSystemFigures::SeekCritical(const ScheduleRows& rows,
                                     std::span<const std::uint32_t> members) {
  critical_.reset();
  criticalLost_ = false;
  ForEachSuppliedRoom(rows, members,
                      [this](const Room& room, std::uint32_t row) { Consider(room, row); });
}

std::optional<mpq_class> ZoneSystemFigures::Diversity() const {
  if (diversities_.size() > 1) {
    return std::nullopt;
  }
  return diversities_.empty() ? mpq_class(1) : diversities_.begin()->first;
}

mpq_class ZoneSystemFigures::Vou() const {
  // Where rooms disagree on D this reckons with 1; WhyNoFigures reports that case.
  return Diversity().value_or(1) * peoplePart_ + otherPart_;
}

mpq_class ZoneSystemFigures::Ev(EvMethod method) const {
  if (method == EvMethod::Simplified) {
    const mpq_class d = Diversity().value_or(1);
    // D = 0.5 gives 0.44 + 0.22 = 0.66; from 0.6 on it is 0.75.
    return d < mpq_class(3, 5) ? mpq_class(22, 25) * d + mpq_class(11, 50) : mpq_class(3, 4);
  }
  // Needs HasSupply(): Xs divides by the supply, and critical_ is read unchecked. Xs 0.5 and Zpz
  // 0.8 give 0.7.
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
    return BadLinesText(badLines_);
  }
  if (diversities_.size() > 1) {
    std::vector<std::string> given;
    for (const auto& [value, lines] : diversities_) {
      given.push_back(ThreeDecimals(value) + " (" + LinesListed(lines) + ")");
    }
    return "its rooms give more than one occupant diversity D: " + Listed(given, "and");
  }
  // HasSupply() comes before Ev, which could not be worked out without it.
  if (withSupply && !SingleZone() && method == EvMethod::Calculated && HasSupply() &&
      Ev(method) <= 0) {
    return "Ev = 1 + Xs - Zpz is not above 0: the supply of the critical room " +
           Quoted(critical_->name) + " (line " + std::to_string(critical_->line) + ") is too low";
  }
  return {};
}

}  // namespace schedule
