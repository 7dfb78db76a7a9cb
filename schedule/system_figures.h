#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/decimal_sum.h"
#include "schedule/schedule_reading.h"
#include "schedule/schedule_rows.h"
#include "schedule/whole_cfm.h"

namespace schedule {

// A system's name as systems are told apart: names that differ only in the case of their ASCII
// letters are one system; other bytes stay distinct.
std::string SystemKey(std::string_view name);

// The Z = Voz / Vsz of two supplied rooms compared: negative, zero or positive as the first is
// below, equal to or above the second. A room supplied nothing needs nothing: its Z is 0.
// Crosswise in 128 bits where the figures fit, on rationals otherwise.
int CompareZ(const Room& a, const Room& b);

// A room's Z = Voz / Vsz, exact; 0 for a room supplied nothing.
mpq_class ZOf(const Room& room);

// A system's bad rows as its reason for no figures: those of the file by line ("lines 7, 9 have
// problems"); a row put in by the window, not read from the file, stands at line 0 ("and a new
// room"). The lines in order.
std::string BadLinesText(const std::vector<long>& badLines);

// The room of a system with the largest Z (the first of equals), which the system's intake
// must serve.
struct CriticalRoom {
  std::size_t id = 0;  // the caller's name for the room: its position among the rows
  Room room;
};

// One air handler's running figures, exact, as its rooms come and go: the rooms and their
// outdoor air Von, the supply air Vst, and the critical room. A room taken out is subtracted
// again; the critical room is sought again only when the one leaving was it.
//
// The intake follows the multiple-spaces equation of ASHRAE Standard 62-89 (6.1.3.1, Equation
// 6-1), which assumes that every room of a system receives supply air of one outdoor-air
// fraction: X = Von / Vst, Y = X / (1 + X - Z), Vot = Y x Vst. Floating point would round
// Vot = Von, when Z = X, up to Von + 1: the arithmetic is on rationals.
class SystemFigures {
 public:
  explicit SystemFigures(std::string name) : name_(std::move(name)) {}

  // A row of the system, read as a room or as a bad row; id tells its rooms apart.
  void Add(const RowReading& reading, std::size_t id);
  void Remove(const RowReading& reading, std::size_t id);
  // The critical room left and no room came back in its place: SeekCritical must follow.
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
  const WholeCfm& OutdoorAir() const { return outdoorAir_; }
  mpq_class Supply() const { return supply_.Value(); }
  // None where no room of it gives a supply.
  const std::optional<CriticalRoom>& Critical() const { return critical_; }
  // The lines of its rows that could not be read, in order.
  const std::vector<long>& BadLines() const { return badLines_; }

  // The outdoor air scheduled for it, where its rows give one value; none where they give none,
  // or more than one.
  std::optional<ExactDecimal> Design() const;

  // A system has figures when every row of it was read, and its rows schedule one outdoor air
  // at most: one bad room and its intake would be short of that room's air.
  bool HasFigures() const { return badLines_.empty() && !DesignsDiffer(); }
  // Its rows schedule more than one outdoor air.
  bool DesignsDiffer() const { return designs_.size() > 1; }
  // Why it has none: "line 7 has a problem", "lines 7, 9 have problems", "its rows schedule
  // outdoor air of 30000 and 32000 cfm".
  std::string WhyNoFigures() const;
  // X, Y and Vot have a value: every room of it gives a supply, and above 0 in all.
  bool HasFractions() const;
  mpq_class X() const;
  mpq_class Z() const;
  mpq_class Y() const;
  mpz_class Intake() const;  // Vot, rounded up to whole cfm

 private:
  void Consider(const Room& room, std::size_t id);

  std::string name_;
  std::size_t rooms_ = 0;
  WholeCfm outdoorAir_;
  DecimalSum supply_;
  std::size_t supplied_ = 0;  // its rooms that give a supply
  std::optional<CriticalRoom> critical_;
  bool criticalLost_ = false;
  std::vector<long> badLines_;
  // The design outdoor air its rooms give, by exact value, with the number of rooms giving each:
  // a room leaving takes its value with it.
  struct Scheduled {
    ExactDecimal value;
    std::size_t rooms = 0;
  };
  std::map<mpq_class, Scheduled> designs_;
};

}  // namespace schedule
