#include "report/worked_equation.h"

#include "schedule/computed_columns.h"
#include "schedule/display_text.h"
#include "schedule/wording.h"

namespace report {
namespace {

using schedule::DecimalText;
using schedule::Grouped;

std::string Rooms(std::size_t count) {
  return schedule::Counted(count, "room", "rooms");
}

std::string CriticalRoom(const schedule::SystemFigures& system) {
  return system.criticalRoom.empty() ? "line " + std::to_string(system.criticalLine)
                                     : "room " + schedule::Utf8Text(system.criticalRoom);
}

}  // namespace

std::string WorkedEquation(const schedule::SystemFigures& system, std::string_view name,
                           bool withSupply) {
  const std::string head = std::string(name) + ": ";
  const std::string outdoorAir = Grouped(system.outdoorAir.Text());
  if (!withSupply) {
    return head + Rooms(system.rooms) + ", Von = " + outdoorAir +
           " cfm. The schedule gives no supply airflows, so X, Z, Y and the intake Vot are not "
           "worked out.";
  }
  if (!system.HasFractions()) {
    return head + Rooms(system.rooms) + ", Von = " + outdoorAir +
           " cfm, Vst = 0 cfm: with no supply air there is no fraction X; the intake Vot is 0 "
           "cfm.";
  }
  const std::string x = schedule::ThreeDecimals(system.X());
  const std::string z = schedule::ThreeDecimals(system.critical);
  const std::string divisor = "(1 + " + x + " - " + z + ")";
  const mpq_class exactIntake =
      mpq_class(system.outdoorAir.Exact()) / (1 + system.X() - system.critical);
  return head + "X = " + outdoorAir + " / " + DecimalText(system.supply) + " = " + x +
         "; Z = " + Grouped(system.criticalOutdoorAir.Text()) + " / " +
         DecimalText(system.criticalSupply) + " = " + z + " (" + CriticalRoom(system) +
         "); Y = " + x + " / " + divisor + " = " + schedule::ThreeDecimals(system.Y()) +
         "; Vot = " + outdoorAir + " / " + divisor + " = " + Grouped(system.Intake().get_str()) +
         " cfm" + (exactIntake.get_den() == 1 ? "." : ", rounded up.");
}

}  // namespace report
