#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/schedule_document.h"

namespace rooms {

// The air systems of a schedule kept up to date as its rows change. The rows are cut into
// blocks, each summed by the schedule library's own AirSystems; a system's figures are its
// blocks' figures joined in row order. An edit sums its one block again and joins the blocks
// of the systems it touched: its cost grows with the block size and the number of blocks, not
// with the number of rooms of a system.
class SystemTally {
 public:
  static constexpr std::size_t kBlockRows = 128;

  SystemTally(const std::vector<schedule::ScheduleRow>& rows, bool withSupply);

  // The row at this position changed; before it was counted in the system named before (none
  // when it was no room). Reads the row as it stands now.
  void RowChanged(const std::vector<schedule::ScheduleRow>& rows, std::size_t row,
                  const std::optional<std::string>& before);

  bool WithSupply() const { return withSupply_; }
  // In the order each first appears, as the command line lists them.
  const std::vector<schedule::SystemFigures>& Systems() const { return systems_; }
  // The positions in Systems() that the last change touched; all of them after a change that
  // added, removed or reordered systems.
  const std::vector<std::size_t>& Touched() const { return touched_; }
  bool Reordered() const { return reordered_; }

 private:
  struct Block {
    schedule::AirSystems systems{false};
    std::unordered_map<std::string, std::size_t> index;  // by key
  };

  Block Sum(const std::vector<schedule::ScheduleRow>& rows, std::size_t block) const;
  void JoinAll();
  void Join(const std::string& key);

  bool withSupply_;
  std::vector<Block> blocks_;
  std::vector<schedule::SystemFigures> systems_;
  std::unordered_map<std::string, std::size_t> index_;  // by key
  std::vector<std::size_t> touched_;
  bool reordered_ = false;
};

// The system a row counts in, by the key that makes names differing only in case one system;
// none for a row that is no room.
std::optional<std::string> SystemKeyOf(const schedule::RowReading& reading);

}  // namespace rooms
