#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/row_reading.h"
#include "schedule/schedule_reading.h"
#include "schedule/schedule_rows.h"
#include "schedule/systems_in_order.h"

// One air handler by the multiple-zone recirculating procedure of a table of the combined
// shape, single supply path: Vou = D Sum(Rp Pz) + Sum(Ra Az) + Sum(Rr Nr), Vps = Sum(Vpz),
// Xs = Vou / Vps, Zpz = Voz / Vpz, Ev = 1 + Xs - Zpz(max), Vot = Vou / Ev. A system of one
// room is a single zone: Vot = Voz.
namespace schedule {

// How the system ventilation efficiency Ev is found.
enum class EvMethod {
  Calculated,  // 1 + Xs - Zpz(max)
  Simplified,  // 0.88 D + 0.22 where D < 0.60, else 0.75
};

// The room with the largest Zpz (the first of equals).
struct ZoneCritical {
  std::size_t id = 0;  // its position among the rows
  std::string name;
  long line = 0;
  mpq_class zpz;
};

// One system's running figures as its rooms come in and go out. A room taken out is subtracted
// again; the critical room is sought again only when the one leaving was it.
class ZoneSystemFigures {
 public:
  explicit ZoneSystemFigures(std::string name) : name_(std::move(name)) {}

  void Add(const RowReading& reading, std::size_t id);
  void Remove(const RowReading& reading, std::size_t id);
  // The critical room left and did not come back with a Zpz as large: SeekCritical must
  // follow.
  bool CriticalLost() const { return criticalLost_; }
  // Considers each of the system's rooms again, at these positions among the rows.
  void SeekCritical(const ScheduleRows& rows, std::span<const std::uint32_t> members);
  // The rows moved: the room of id i is now the room of id newIdOf[i].
  void RenumberIds(std::span<const std::uint32_t> newIdOf) {
    if (critical_) {
      critical_->id = newIdOf[critical_->id];
    }
  }
  // The name the system goes by: as its first row spells it.
  void Rename(std::string_view name) { name_ = name; }

  const std::string& Name() const { return name_; }
  std::size_t Rooms() const { return rooms_; }
  // Its occupant diversity: the one its rows give, 1 where none gives one; nothing where two
  // of its rows disagree.
  std::optional<mpq_class> Diversity() const;
  // Vou, Vps and the critical room, exact, in the rooms' units.
  mpq_class Vou() const;
  // The parts of Vou: Sum(Rp Pz), which D scales, and Sum(Ra Az + Rr Nr), which it does not.
  const mpq_class& PeoplePart() const { return peoplePart_; }
  const mpq_class& OtherPart() const { return otherPart_; }
  const mpq_class& Vps() const { return supply_; }
  const std::optional<ZoneCritical>& Critical() const { return critical_; }
  bool SingleZone() const { return rooms_ == 1; }
  // Xs, Zpz, Ev and Vot have values: the rooms give supplies above 0 in all.
  bool HasSupply() const { return supply_ > 0 && critical_.has_value(); }
  mpq_class Xs() const { return Vou() / supply_; }
  mpq_class Ev(EvMethod method) const;
  // Vot rounded up, as written; a single zone's is its Voz.
  mpq_class Vot(EvMethod method) const;
  RateUnits Units() const { return units_; }

  // Why the system has no figures, empty where it has: a bad room, two diversities, or an Ev
  // of 0 or less.
  std::string WhyNoFigures(EvMethod method, bool withSupply) const;

 private:
  void Consider(const Room& room, std::size_t id);

  std::string name_;
  RateUnits units_ = RateUnits::Ip;
  std::size_t rooms_ = 0;
  mpq_class peoplePart_;  // Sum(Rp Pz)
  mpq_class otherPart_;   // Sum(Ra Az + Rr Nr)
  mpq_class supply_;
  mpq_class singleVoz_;  // the Voz of its rooms, written: a single zone's intake
  std::map<mpq_class, std::vector<long>> diversities_;  // each value with its lines
  std::optional<ZoneCritical> critical_;
  bool criticalLost_ = false;
  std::vector<long> badLines_;
};

// The systems of a schedule in the order each first appears.
using ZoneSystems = SystemsInOrder<ZoneSystemFigures>;

}  // namespace schedule
