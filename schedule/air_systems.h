#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/row_reading.h"
#include "schedule/whole_cfm.h"

namespace schedule {

// One air handler (system) and the outdoor air it must take in, after the multiple-spaces
// equation of ASHRAE Standard 62-89 (6.1.3.1, Equation 6-1), which assumes that every room of a
// system receives supply air of one outdoor-air fraction:
//   X = Von / Vst, Z = the largest Voz / Vsz of its rooms, Y = X / (1 + X - Z), Vot = Y x Vst.
// The arithmetic is exact, on rationals (GMP): floating point would round Vot = Von, when
// Z = X, up to Von + 1.
struct SystemFigures {
  std::string name;  // as its first room spells it
  std::size_t rooms = 0;
  WholeCfm outdoorAir;  // Von
  mpq_class supply;     // Vst, where the schedule gives supplies
  // The critical room, with the largest Z (the first of equals).
  long criticalLine = 0;
  std::string criticalRoom;
  WholeCfm criticalOutdoorAir;
  mpq_class criticalSupply;
  mpq_class critical;          // its Z
  std::vector<long> badLines;  // rooms that could not be read: then the system has no figures
  long unsuppliedLine = 0;     // the first room without a supply, where supplies are needed

  bool HasFigures() const { return badLines.empty(); }
  // X, Y and Vot have a value: supplies are given, all of them, and they are above 0.
  bool HasFractions() const;
  mpq_class X() const;
  mpq_class Y() const;
  mpz_class Intake() const;  // Vot, rounded up to whole cfm
};

// The schedule's systems in the order each first appears, built a room at a time. Memory grows
// with the number of systems, not of rooms.
// A system's name as systems are told apart: names that differ only in the case of their ASCII
// letters are one system; other bytes stay distinct.
std::string SystemKey(std::string_view name);

class AirSystems {
 public:
  // With supply, each room gives its design supply airflow Vsz; without, only the rooms and
  // their outdoor air are summed.
  explicit AirSystems(bool withSupply) : withSupply_(withSupply) {}

  void Add(const Room& room);
  // A room of the system by that name that could not be read.
  void AddBad(std::string_view system, long line);

  bool WithSupply() const { return withSupply_; }
  const std::vector<SystemFigures>& Systems() const { return systems_; }
  // The names of the systems with a bad room, in order.
  std::vector<std::string> WithoutFigures() const;

 private:
  SystemFigures& Of(std::string_view name);

  bool withSupply_;
  std::vector<SystemFigures> systems_;
  std::unordered_map<std::string, std::size_t> index_;  // by the name in lower case
};

}  // namespace schedule
