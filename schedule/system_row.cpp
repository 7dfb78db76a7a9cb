/*
 * Turns running system figures into table rows and adds them up for the total, still exact, so
 * that rounding for display is left to the writers.
 */
#include "schedule/system_row.h"

namespace schedule {

SystemRow RowOf(const SystemFigures& system, bool withSupply, bool withDesign) {
  // Positional: the values follow the order of SystemRow's fields, so moving a field there means
  // moving its value here.
  SystemRow row{system.Name(), system.Rooms(), system.OutdoorAir(), {}, {}, 0, withDesign, {}, {}};
  if (withDesign) {
    if (const auto design = system.Design()) {
      row.design = design->Rational();
    }
  }
  if (!withSupply) {
    return row;
  }
  row.supply = system.Supply();
  if (system.HasFractions()) {
    row.fractions = SystemRow::Fractions{system.X(), *system.Critical(), system.Z(), system.Y()};
    row.intake = system.Intake();
    if (row.design) {
      // A design of 1100 against an intake of 1112 gives -12, which BelowIntake reports.
      row.margin = *row.design - mpq_class(row.intake);
    }
  }
  return row;
}

SystemsTotal TotalOf(std::span<const SystemFigures> systems, bool withSupply, bool withDesign) {
  SystemsTotal total;
  total.designColumn = withDesign;
  mpq_class supply;
  mpz_class intake;
  for (const SystemFigures& system : systems) {
    total.rooms += system.Rooms();
    total.outdoorAir += system.OutdoorAir();
    if (withSupply) {
      supply += system.Supply();
      // A system without fractions still counts in rooms, outdoor air and supply, but adds no
      // intake.
      if (system.HasFractions()) {
        intake += system.Intake();
      }
    }
  }
  if (withSupply) {
    total.supply = supply;
    total.intake = intake;
  }
  return total;
}

}  // namespace schedule
