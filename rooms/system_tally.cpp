#include "rooms/system_tally.h"

#include <algorithm>
#include <numeric>

#include "schedule/sorted_values.h"

namespace rooms {
namespace {

bool IsCounted(schedule::RowKind kind) {
  return kind == schedule::RowKind::Room || kind == schedule::RowKind::Bad;
}

}  // namespace

std::optional<std::string> SystemKeyOf(const schedule::RowReading& reading) {
  if (!IsCounted(reading.kind)) {
    return std::nullopt;
  }
  return schedule::SystemKey(reading.room.system);
}

SystemTally::SystemTally(const schedule::ScheduleRows& rows, bool withSupply, bool combined)
    : withSupply_(withSupply), combined_(combined) {
  // Row by row, as a reading adds them: the systems come in the order each first appears.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const schedule::RowReading& reading = rows[row].reading;
    if (IsCounted(reading.kind)) {
      Add(rows, PositionOf(reading.room.system), row);
    }
  }
  touched_.resize(systems_.size());
  std::iota(touched_.begin(), touched_.end(), std::size_t{0});
  reordered_ = true;
}

void SystemTally::Renumber(const std::vector<std::uint32_t>& newPositionOf) {
  for (std::size_t position = 0; position < systems_.size(); ++position) {
    for (std::uint32_t& row : members_[position]) {
      row = newPositionOf[row];
    }
    systems_[position].RenumberIds(newPositionOf);
    if (combined_) {
      zoneSystems_[position].RenumberIds(newPositionOf);
    }
  }
}

void SystemTally::Touch(std::vector<std::size_t> positions, bool reordered) {
  reordered_ = reordered;
  if (reordered) {
    touched_.resize(systems_.size());
    std::iota(touched_.begin(), touched_.end(), std::size_t{0});
    return;
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  touched_ = std::move(positions);
}

std::size_t SystemTally::PositionOf(std::string_view system) {
  const auto [found, added] = index_.try_emplace(schedule::SystemKey(system), systems_.size());
  if (added) {
    systems_.emplace_back(std::string(system));
    if (combined_) {
      zoneSystems_.emplace_back(std::string(system));
    }
    members_.emplace_back();
  }
  return found->second;
}

void SystemTally::Add(const schedule::ScheduleRows& rows, std::size_t position, std::size_t row) {
  schedule::InsertSorted(members_[position], static_cast<std::uint32_t>(row));
  systems_[position].Add(rows[row].reading, row);
  if (combined_) {
    zoneSystems_[position].Add(rows[row].reading, row);
  }
}

// What follows from the system's rows as a whole: the name its first row spells and, where it
// left, its critical room.
void SystemTally::Settle(const schedule::ScheduleRows& rows, std::size_t position) {
  const auto& members = members_[position];
  if (members.empty()) {
    return;  // gone: Reorder drops it
  }
  schedule::SystemFigures& system = systems_[position];
  system.Rename(rows[members.front()].reading.room.system);
  if (system.CriticalLost()) {
    system.SeekCritical(rows, members);
  }
  if (combined_) {
    schedule::ZoneSystemFigures& zone = zoneSystems_[position];
    zone.Rename(system.Name());
    if (zone.CriticalLost()) {
      zone.SeekCritical(rows, members);
    }
  }
}

// Whether the system is gone, or where it first appears moved past a neighbour.
bool SystemTally::OutOfOrder(std::size_t position) const {
  const auto& first = members_[position];
  return first.empty() ||
         (position > 0 && !members_[position - 1].empty() &&
          members_[position - 1].front() > first.front()) ||
         (position + 1 < members_.size() && !members_[position + 1].empty() &&
          members_[position + 1].front() < first.front());
}

// The systems again in the order each first appears, those without rows left out.
void SystemTally::Reorder() {
  std::vector<std::size_t> order;
  for (std::size_t position = 0; position < systems_.size(); ++position) {
    if (!members_[position].empty()) {
      order.push_back(position);
    }
  }
  std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return members_[a].front() < members_[b].front();
  });
  std::vector<schedule::SystemFigures> systems;
  std::vector<schedule::ZoneSystemFigures> zoneSystems;
  std::vector<std::vector<std::uint32_t>> members;
  systems.reserve(order.size());
  members.reserve(order.size());
  index_.clear();
  for (const std::size_t position : order) {
    index_.emplace(schedule::SystemKey(systems_[position].Name()), systems.size());
    systems.push_back(std::move(systems_[position]));
    if (combined_) {
      zoneSystems.push_back(std::move(zoneSystems_[position]));
    }
    members.push_back(std::move(members_[position]));
  }
  systems_ = std::move(systems);
  zoneSystems_ = std::move(zoneSystems);
  members_ = std::move(members);
}

void SystemTally::RowChanged(const schedule::ScheduleRows& rows, std::size_t row,
                             const schedule::RowReading& before) {
  touched_.clear();
  reordered_ = false;
  const std::size_t count = systems_.size();
  if (const auto key = SystemKeyOf(before)) {
    touched_.push_back(index_.at(*key));
    schedule::EraseSorted(members_[touched_.back()], static_cast<std::uint32_t>(row));
    systems_[touched_.back()].Remove(before, row);
    if (combined_) {
      zoneSystems_[touched_.back()].Remove(before, row);
    }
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
  // came or went, or where one first appears moved past another: an edit at 100,000 rooms
  // stays under 5 ms (bench/rooms_bench).
  bool reorder = systems_.size() != count;
  for (const std::size_t position : touched_) {
    Settle(rows, position);
    reorder = reorder || OutOfOrder(position);
  }
  if (reorder) {
    Reorder();
    touched_.resize(systems_.size());
    std::iota(touched_.begin(), touched_.end(), std::size_t{0});
    reordered_ = true;
  }
}

}  // namespace rooms
