#include "rooms/system_tally.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <numeric>

namespace rooms {
namespace {

bool IsCounted(schedule::RowKind kind) {
  return kind == schedule::RowKind::Room || kind == schedule::RowKind::Bad;
}

template <typename T>
void InsertSorted(std::vector<T>& values, T value) {
  if (values.empty() || values.back() < value) {
    values.push_back(value);  // as a schedule is read, row after row
  } else {
    values.insert(std::lower_bound(values.begin(), values.end(), value), value);
  }
}

template <typename T>
void EraseSorted(std::vector<T>& values, T value) {
  const auto found = std::lower_bound(values.begin(), values.end(), value);
  if (found != values.end() && *found == value) {
    values.erase(found);
  }
}

__extension__ typedef unsigned __int128 Wide;

// The decimal digits as a word, where at most 19.
std::optional<std::uint64_t> Word(const std::string& digits) {
  if (digits.size() > 19) {
    return std::nullopt;
  }
  std::uint64_t word = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), word);
  return word;
}

// value x 10^power, for power from 0; nothing past 128 bits.
std::optional<Wide> Scaled(Wide value, long power) {
  for (long i = 0; i < power; ++i) {
    if (__builtin_mul_overflow(value, Wide{10}, &value)) {
      return std::nullopt;
    }
  }
  return value;
}

// The Z = Voz / Vsz of two supplied rooms compared: negative, zero or positive as the first is
// below, equal to or above the second. Crosswise in 128 bits where the figures fit (the opening
// target: a rational for each room costs more than reading it), on rationals otherwise.
int CompareFractions(const schedule::Room& a, const schedule::Room& b) {
  const auto airflowA = a.airflow.Word();
  const auto airflowB = b.airflow.Word();
  const auto digitsA = Word(a.supply->digits);
  const auto digitsB = Word(b.supply->digits);
  if (airflowA && airflowB && digitsA && digitsB && *digitsA != 0 && *digitsB != 0) {
    // A / (D x 10^E) against A' / (D' x 10^E'): A x D' x 10^E' against A' x D x 10^E.
    std::optional<Wide> left = Wide{*airflowA} * *digitsB;
    std::optional<Wide> right = Wide{*airflowB} * *digitsA;
    const long power = b.supply->exponent - a.supply->exponent;
    if (power > 0) {
      left = Scaled(*left, power);
    } else {
      right = Scaled(*right, -power);
    }
    if (left && right) {
      return *left < *right ? -1 : (*left > *right ? 1 : 0);
    }
  }
  const mpq_class zero(0);
  return cmp(schedule::RoomFraction(a).value_or(zero), schedule::RoomFraction(b).value_or(zero));
}

}  // namespace

void SupplySum::Add(const schedule::ExactDecimal& supply) {
  if (exact_ || !Change(supply, true)) {
    *exact_ += supply.Rational();
  }
}

void SupplySum::Subtract(const schedule::ExactDecimal& supply) {
  if (exact_ || !Change(supply, false)) {
    *exact_ -= supply.Rational();
  }
}

bool SupplySum::Change(const schedule::ExactDecimal& supply, bool add) {
  const auto digits = Word(supply.digits);
  std::optional<Wide> units = units_;
  if (digits && supply.exponent < exponent_) {
    units = Scaled(units_, exponent_ - supply.exponent);
  }
  const long exponent = std::min(exponent_, supply.exponent);
  const auto term = digits ? Scaled(*digits, supply.exponent - exponent) : std::nullopt;
  Wide sum = 0;
  if (!digits || supply.exponent < -60 || !units || !term ||
      (add ? __builtin_add_overflow(*units, *term, &sum)
           : __builtin_sub_overflow(*units, *term, &sum))) {
    exact_ = Value();  // from here on on rationals
    return false;
  }
  units_ = sum;
  exponent_ = exponent;
  return true;
}

mpq_class SupplySum::Value() const {
  if (exact_) {
    return *exact_;
  }
  const std::uint64_t halves[] = {static_cast<std::uint64_t>(units_ >> 64),
                                  static_cast<std::uint64_t>(units_)};
  mpz_class units;
  mpz_import(units.get_mpz_t(), 2, 1, sizeof halves[0], 0, 0, halves);
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent_)));
  mpq_class value = exponent_ < 0 ? mpq_class(units, power) : mpq_class(units * power);
  value.canonicalize();
  return value;
}

std::optional<std::string> SystemKeyOf(const schedule::RowReading& reading) {
  if (!IsCounted(reading.kind)) {
    return std::nullopt;
  }
  return schedule::SystemKey(reading.room.system);
}

SystemTally::SystemTally(const std::vector<schedule::ScheduleRow>& rows, bool withSupply)
    : withSupply_(withSupply) {
  // Row by row, as AirSystems adds them: the systems come in the order each first appears.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const schedule::RowReading& reading = rows[row].reading;
    if (IsCounted(reading.kind)) {
      Add(rows, PositionOf(reading.room.system), row);
    }
  }
  touched_.resize(systems_.size());
  std::iota(touched_.begin(), touched_.end(), std::size_t{0});
  for (const std::size_t position : touched_) {
    Settle(rows, position);
  }
  reordered_ = true;
}

std::size_t SystemTally::PositionOf(std::string_view system) {
  const auto [found, added] = index_.try_emplace(schedule::SystemKey(system), systems_.size());
  if (added) {
    systems_.emplace_back().name = system;
    members_.emplace_back();
  }
  return found->second;
}

void SystemTally::Add(const std::vector<schedule::ScheduleRow>& rows, std::size_t position,
                      std::size_t row) {
  const schedule::RowReading& reading = rows[row].reading;
  const schedule::Room& room = reading.room;
  Members& members = members_[position];
  schedule::SystemFigures& system = systems_[position];
  InsertSorted(members.rows, static_cast<std::uint32_t>(row));
  if (reading.kind == schedule::RowKind::Bad) {
    InsertSorted(system.badLines, room.line);
    return;
  }
  ++system.rooms;
  system.outdoorAir += room.airflow;
  if (!withSupply_) {
    return;
  }
  if (!room.supply) {
    InsertSorted(members.unsupplied, static_cast<std::uint32_t>(row));
    return;
  }
  members.supply.Add(*room.supply);
  Consider(rows, position, row, room);
}

void SystemTally::Remove(std::size_t position, std::size_t row,
                         const schedule::RowReading& reading) {
  const schedule::Room& room = reading.room;
  Members& members = members_[position];
  schedule::SystemFigures& system = systems_[position];
  EraseSorted(members.rows, static_cast<std::uint32_t>(row));
  if (reading.kind == schedule::RowKind::Bad) {
    EraseSorted(system.badLines, room.line);
    return;
  }
  --system.rooms;
  system.outdoorAir = schedule::WholeCfm(system.outdoorAir.Exact() - room.airflow.Exact());
  if (!withSupply_) {
    return;
  }
  if (!room.supply) {
    EraseSorted(members.unsupplied, static_cast<std::uint32_t>(row));
    return;
  }
  members.supply.Subtract(*room.supply);
  if (members.critical == row) {
    members.seekCritical = true;
  }
}

// A supplied room of the system: critical where its Z is the largest, the first of equals. Its
// figures follow in Settle.
void SystemTally::Consider(const std::vector<schedule::ScheduleRow>& rows, std::size_t position,
                           std::size_t row, const schedule::Room& room) {
  Members& members = members_[position];
  if (members.seekCritical) {
    // The critical room edited without lowering its Z stays the largest and the first of
    // equals: no search among the system's rooms (the edit target). Otherwise every room is
    // considered once the critical room is sought again. The system's Z is still the old one.
    if (members.critical == row &&
        schedule::RoomFraction(room).value_or(mpq_class(0)) >= systems_[position].critical) {
      members.seekCritical = false;
    }
    return;
  }
  if (!members.critical) {
    members.critical = static_cast<std::uint32_t>(row);
    return;
  }
  const int compared = CompareFractions(room, rows[*members.critical].reading.room);
  if (compared > 0 || (compared == 0 && row < *members.critical)) {
    members.critical = static_cast<std::uint32_t>(row);
  }
}

// What follows from the system's rows as a whole: the name its first row spells, its first room
// without a supply and, where it left, its critical room.
void SystemTally::Settle(const std::vector<schedule::ScheduleRow>& rows, std::size_t position) {
  Members& members = members_[position];
  schedule::SystemFigures& system = systems_[position];
  if (members.rows.empty()) {
    return;  // gone: Reorder drops it
  }
  system.name = rows[members.rows.front()].reading.room.system;
  system.unsuppliedLine =
      members.unsupplied.empty() ? 0 : rows[members.unsupplied.front()].reading.room.line;
  if (!withSupply_) {
    return;
  }
  system.supply = members.supply.Value();
  if (members.seekCritical) {
    members.seekCritical = false;
    members.critical.reset();
    for (const std::uint32_t row : members.rows) {
      const schedule::RowReading& reading = rows[row].reading;
      if (reading.kind == schedule::RowKind::Room && reading.room.supply) {
        Consider(rows, position, row, reading.room);
      }
    }
  }
  const schedule::SystemFigures none;
  if (!members.critical) {
    system.critical = none.critical;
    system.criticalLine = none.criticalLine;
    system.criticalRoom = none.criticalRoom;
    system.criticalOutdoorAir = none.criticalOutdoorAir;
    system.criticalSupply = none.criticalSupply;
    return;
  }
  const schedule::Room& critical = rows[*members.critical].reading.room;
  // A room that is supplied nothing needs nothing: Z = 0.
  system.critical = schedule::RoomFraction(critical).value_or(mpq_class(0));
  system.criticalLine = critical.line;
  system.criticalRoom = critical.name;
  system.criticalOutdoorAir = critical.airflow;
  system.criticalSupply = critical.supply->Rational();
}

// The systems again in the order each first appears, those without rows left out.
void SystemTally::Reorder() {
  std::vector<std::size_t> order;
  for (std::size_t position = 0; position < systems_.size(); ++position) {
    if (!members_[position].rows.empty()) {
      order.push_back(position);
    }
  }
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return members_[a].rows.front() < members_[b].rows.front();
  });
  std::vector<schedule::SystemFigures> systems;
  std::vector<Members> members;
  systems.reserve(order.size());
  members.reserve(order.size());
  index_.clear();
  for (const std::size_t position : order) {
    index_.emplace(schedule::SystemKey(systems_[position].name), systems.size());
    systems.push_back(std::move(systems_[position]));
    members.push_back(std::move(members_[position]));
  }
  systems_ = std::move(systems);
  members_ = std::move(members);
}

void SystemTally::RowChanged(const std::vector<schedule::ScheduleRow>& rows, std::size_t row,
                             const schedule::RowReading& before) {
  touched_.clear();
  reordered_ = false;
  const std::size_t count = systems_.size();
  if (const auto key = SystemKeyOf(before)) {
    touched_.push_back(index_.at(*key));
    Remove(touched_.back(), row, before);
  }
  const schedule::RowReading& now = rows[row].reading;
  if (IsCounted(now.kind)) {
    const std::size_t position = PositionOf(now.room.system);
    Add(rows, position, row);
    if (touched_.empty() || touched_.front() != position) {
      touched_.push_back(position);
    }
  }
  // Only the systems concerned are joined again; the table is laid out anew only where a system
  // came or went, or where one first appears moved past another (the edit target).
  bool reorder = systems_.size() != count;
  for (const std::size_t position : touched_) {
    Settle(rows, position);
    const auto& first = members_[position].rows;
    reorder = reorder || first.empty() ||
              (position > 0 && !members_[position - 1].rows.empty() &&
               members_[position - 1].rows.front() > first.front()) ||
              (position + 1 < members_.size() && !members_[position + 1].rows.empty() &&
               members_[position + 1].rows.front() < first.front());
  }
  if (reorder) {
    Reorder();
    touched_.resize(systems_.size());
    std::iota(touched_.begin(), touched_.end(), std::size_t{0});
    reordered_ = true;
  }
}

}  // namespace rooms
