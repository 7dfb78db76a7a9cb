#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <gmpxx.h>

#include "schedule/air_systems.h"
#include "schedule/schedule_document.h"

namespace rooms {

// The sum of a system's supplies, exact: in 128 bits while they fit, counted in the least power
// of ten among them, and on rationals past that. A rational sum for each room costs more than
// reading the room (the opening target).
class SupplySum {
 public:
  void Add(const schedule::ExactDecimal& supply);
  void Subtract(const schedule::ExactDecimal& supply);
  mpq_class Value() const;

 private:
  __extension__ typedef unsigned __int128 Wide;

  // False where the figures outgrow the word.
  bool Change(const schedule::ExactDecimal& supply, bool add);

  Wide units_ = 0;
  long exponent_ = 0;  // of the units: 10^exponent_ each
  std::optional<mpq_class> exact_;
};

// The air systems of a schedule kept up to date as its rows change, with the figures the
// schedule library's AirSystems gives for the rows as they stand. Each system keeps its running
// figures and the rows it holds, in order: an edit takes the row out of the system it was in and
// puts it into the one it is in now, touching those two alone. Sums are taken back exactly; the
// critical room is sought again among its system's rooms only when it is the one that changed.
// Memory grows by a row number for each room, not by a system's figures for each block of rows
// (the one-million-room target).
class SystemTally {
 public:
  SystemTally(const std::vector<schedule::ScheduleRow>& rows, bool withSupply);

  // The row at this position changed; before is what it was read as until then. Reads the row as
  // it stands now.
  void RowChanged(const std::vector<schedule::ScheduleRow>& rows, std::size_t row,
                  const schedule::RowReading& before);

  bool WithSupply() const { return withSupply_; }
  // In the order each first appears, as the command line lists them.
  const std::vector<schedule::SystemFigures>& Systems() const { return systems_; }
  // The positions in Systems() that the last change touched; all of them after a change that
  // added, removed or reordered systems.
  const std::vector<std::size_t>& Touched() const { return touched_; }
  bool Reordered() const { return reordered_; }

 private:
  // What a system holds beside its figures: its rows by position, the first of them being where
  // it first appears. Positions are 32 bits wide, half the memory of a size_t (the
  // one-million-room target).
  struct Members {
    std::vector<std::uint32_t> rows;        // its rooms and bad rows
    std::vector<std::uint32_t> unsupplied;  // its rooms without a supply, where supplies count
    std::optional<std::uint32_t> critical;  // the row of its critical room
    bool seekCritical = false;              // the critical room left: to be sought again
    SupplySum supply;
  };

  std::size_t PositionOf(std::string_view system);
  void Add(const std::vector<schedule::ScheduleRow>& rows, std::size_t position, std::size_t row);
  void Remove(std::size_t position, std::size_t row, const schedule::RowReading& reading);
  void Consider(const std::vector<schedule::ScheduleRow>& rows, std::size_t position,
                std::size_t row, const schedule::Room& room);
  void Settle(const std::vector<schedule::ScheduleRow>& rows, std::size_t position);
  void Reorder();

  bool withSupply_;
  std::vector<schedule::SystemFigures> systems_;
  std::vector<Members> members_;                        // beside systems_
  std::unordered_map<std::string, std::size_t> index_;  // positions by key
  std::vector<std::size_t> touched_;
  bool reordered_ = false;
};

// The system a row counts in, by the key that makes names differing only in case one system;
// none for a row that is no room.
std::optional<std::string> SystemKeyOf(const schedule::RowReading& reading);

}  // namespace rooms
