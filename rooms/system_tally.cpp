#include "rooms/system_tally.h"

#include <algorithm>
#include <span>

namespace rooms {
namespace {

// As the schedule library folds system names: ASCII letters only, so that other bytes stay
// distinct.
std::string Key(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return key;
}

// Adds a later part of a system's rooms, as AirSystems::Add would have had them one by one:
// the first of equal Z stays critical, the first room without supply stays named.
void JoinPart(schedule::SystemFigures& whole, const schedule::SystemFigures& part) {
  whole.rooms += part.rooms;
  whole.outdoorAir += part.outdoorAir;
  whole.supply += part.supply;
  if (part.criticalLine != 0 && (whole.criticalLine == 0 || part.critical > whole.critical)) {
    whole.critical = part.critical;
    whole.criticalLine = part.criticalLine;
    whole.criticalRoom = part.criticalRoom;
    whole.criticalOutdoorAir = part.criticalOutdoorAir;
    whole.criticalSupply = part.criticalSupply;
  }
  whole.badLines.insert(whole.badLines.end(), part.badLines.begin(), part.badLines.end());
  if (whole.unsuppliedLine == 0) {
    whole.unsuppliedLine = part.unsuppliedLine;
  }
}

}  // namespace

std::optional<std::string> SystemKeyOf(const schedule::RowReading& reading) {
  if (reading.kind != schedule::RowKind::Room && reading.kind != schedule::RowKind::Bad) {
    return std::nullopt;
  }
  return Key(reading.room.system);
}

SystemTally::SystemTally(const std::vector<schedule::ScheduleRow>& rows, bool withSupply)
    : withSupply_(withSupply) {
  const std::size_t count = (rows.size() + kBlockRows - 1) / kBlockRows;
  blocks_.reserve(count);
  for (std::size_t block = 0; block < count; ++block) {
    blocks_.push_back(Sum(rows, block));
  }
  JoinAll();
}

SystemTally::Block SystemTally::Sum(const std::vector<schedule::ScheduleRow>& rows,
                                    std::size_t block) const {
  const std::size_t begin = block * kBlockRows;
  const std::size_t end = std::min(rows.size(), begin + kBlockRows);
  Block sum{schedule::SumSystems(std::span(rows).subspan(begin, end - begin), withSupply_), {}};
  const auto& systems = sum.systems.Systems();
  for (std::size_t i = 0; i < systems.size(); ++i) {
    sum.index.emplace(Key(systems[i].name), i);
  }
  return sum;
}

void SystemTally::JoinAll() {
  systems_.clear();
  index_.clear();
  for (const Block& block : blocks_) {
    for (const schedule::SystemFigures& part : block.systems.Systems()) {
      auto [found, added] = index_.try_emplace(Key(part.name), systems_.size());
      if (added) {
        systems_.push_back(part);
      } else {
        JoinPart(systems_[found->second], part);
      }
    }
  }
  touched_.resize(systems_.size());
  for (std::size_t i = 0; i < touched_.size(); ++i) {
    touched_[i] = i;
  }
  reordered_ = true;
}

void SystemTally::Join(const std::string& key) {
  const std::size_t position = index_.at(key);
  schedule::SystemFigures whole;
  bool first = true;
  for (const Block& block : blocks_) {
    const auto found = block.index.find(key);
    if (found == block.index.end()) {
      continue;
    }
    const schedule::SystemFigures& part = block.systems.Systems()[found->second];
    if (first) {
      whole = part;
      first = false;
    } else {
      JoinPart(whole, part);
    }
  }
  systems_[position] = std::move(whole);
  touched_.push_back(position);
}

void SystemTally::RowChanged(const std::vector<schedule::ScheduleRow>& rows, std::size_t row,
                             const std::optional<std::string>& before) {
  const std::size_t block = row / kBlockRows;
  blocks_[block] = Sum(rows, block);
  touched_.clear();
  reordered_ = false;
  const std::optional<std::string> after = SystemKeyOf(rows[row].reading);
  if (before != after) {
    // A room moved between systems: one may have come or gone, or the order of first
    // appearance changed.
    JoinAll();
  } else if (after) {
    Join(*after);
  }
}

}  // namespace rooms
