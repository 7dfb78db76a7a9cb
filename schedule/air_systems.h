#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/csv_output.h"

namespace schedule {

// The exact value of a decimal number text as the schedule reads numbers ("12", "8.25",
// "1e3"); nothing for a text that is not one, or whose exponent lies past any double.
std::optional<mpq_class> ExactDecimal(std::string_view text);

// The outdoor air that each air handler (system) must take in, after the multiple-spaces
// equation of ASHRAE Standard 62-89 (6.1.3.1, Equation 6-1), which assumes that every room of a
// system receives supply air of one outdoor-air fraction:
//   X = Von / Vst, Z = the largest Voz / Vsz of its rooms, Y = X / (1 + X - Z), Vot = Y x Vst.
// The arithmetic is exact, on rationals (GMP): floating point would round Vot = Von, when
// Z = X, up to Von + 1. Memory grows with the number of systems, not of rooms.
class AirSystems {
 public:
  // With supply, each room gives its design supply airflow Vsz; without, only the rooms and
  // their outdoor air are summed.
  explicit AirSystems(bool withSupply) : withSupply_(withSupply) {}

  // A room of the system by that name, from the input line, with its outdoor airflow Voz (a
  // whole number) and, with supply, its supply airflow Vsz >= Voz.
  void Add(std::string_view system, long line, const mpz_class& outdoorAir,
           const mpq_class& supply);

  // A row for each system, in the order each first appeared, under a header; then, where
  // asked, the total.
  void Write(CsvOutput& output, bool withTotal) const;

 private:
  struct System {
    std::string name;
    std::size_t rooms = 0;
    mpz_class outdoorAir;  // Von
    mpq_class supply;      // Vst
    mpq_class critical;    // the largest Z so far
    long criticalLine = 0;
  };

  bool withSupply_;
  std::vector<System> systems_;
  std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace schedule
