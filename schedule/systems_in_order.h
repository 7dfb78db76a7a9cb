#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "schedule/row_reading.h"
#include "schedule/system_figures.h"

namespace schedule {

// A schedule's systems in the order each first appears, built a row at a time as a schedule is
// read, each system's figures of whichever procedure sizes it. Memory grows with the number of
// systems, not of rooms.
template <typename Figures>
class SystemsInOrder {
 public:
  // A row below the header: rooms and bad rows count in their system, others in none.
  void Add(const RowReading& reading) {
    const std::size_t row = rows_++;
    if (reading.kind != RowKind::Room && reading.kind != RowKind::Bad) {
      return;
    }
    const auto [found, added] = index_.try_emplace(SystemKey(reading.room.system), systems_.size());
    if (added) {
      systems_.emplace_back(reading.room.system);
    }
    systems_[found->second].Add(reading, row);
  }

  const std::vector<Figures>& Systems() const { return systems_; }

 private:
  std::size_t rows_ = 0;
  std::vector<Figures> systems_;
  std::unordered_map<std::string, std::size_t> index_;  // by SystemKey
};

}  // namespace schedule
