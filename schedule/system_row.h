#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "schedule/system_figures.h"
#include "schedule/whole_cfm.h"

namespace schedule {

// A system's figures as the systems table gives them, exact: the CSV output, the report and the
// window each write them in their own way.
struct SystemRow {
  // Where the system's supply air is above 0.
  struct Fractions {
    mpq_class x;
    CriticalRoom critical;
    mpq_class z;
    mpq_class y;
  };

  std::string name;  // as its first room spells it
  std::size_t rooms = 0;
  WholeCfm outdoorAir;              // Von
  std::optional<mpq_class> supply;  // Vst, where the schedule gives supplies
  std::optional<Fractions> fractions;
  mpz_class intake;  // Vot, rounded up; 0 without supply air
  // Where the schedule has a design outdoor air column: the system's scheduled outdoor air,
  // where its rows give it, and its margin over the intake (design - Vot), where it has one.
  bool designColumn = false;
  std::optional<mpq_class> design;
  std::optional<mpq_class> margin;

  // Its scheduled outdoor air falls short of the intake.
  bool BelowIntake() const { return margin && *margin < 0; }
};

// The row of a system that has figures.
SystemRow RowOf(const SystemFigures& system, bool withSupply, bool withDesign = false);

// The systems' total: their rooms, outdoor air and, where the schedule gives supplies, supply
// air and intake.
struct SystemsTotal {
  std::size_t rooms = 0;
  WholeCfm outdoorAir;
  std::optional<mpq_class> supply;
  std::optional<mpz_class> intake;
  bool designColumn = false;  // its design and margin cells stand empty
};

SystemsTotal TotalOf(std::span<const SystemFigures> systems, bool withSupply,
                     bool withDesign = false);

}  // namespace schedule
