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

std::string CriticalRoom(const schedule::Room& room) {
  return room.name.empty() ? "line " + std::to_string(room.line)
                           : "room " + schedule::Utf8Text(room.name);
}

}  // namespace

std::string WorkedEquation(const schedule::SystemRow& system, std::string_view name) {
  const std::string head = std::string(name) + ": ";
  const std::string outdoorAir = Grouped(system.outdoorAir.Text());
  if (!system.supply) {
    return head + Rooms(system.rooms) + ", Von = " + outdoorAir +
           " cfm. The schedule gives no supply airflows, so X, Z, Y and the intake Vot are not "
           "worked out.";
  }
  if (!system.fractions) {
    return head + Rooms(system.rooms) + ", Von = " + outdoorAir +
           " cfm, Vst = 0 cfm: with no supply air there is no fraction X; the intake Vot is 0 "
           "cfm.";
  }
  const schedule::SystemRow::Fractions& fractions = *system.fractions;
  const schedule::Room& critical = fractions.critical.room;
  const std::string x = schedule::ThreeDecimals(fractions.x);
  const std::string z = schedule::ThreeDecimals(fractions.z);
  const std::string divisor = "(1 + " + x + " - " + z + ")";
  const mpq_class exactIntake =
      mpq_class(system.outdoorAir.Exact()) / (1 + fractions.x - fractions.z);
  return head + "X = " + outdoorAir + " / " + DecimalText(*system.supply) + " = " + x +
         "; Z = " + Grouped(critical.airflow.Text()) + " / " +
         DecimalText(critical.supply->Rational()) + " = " + z + " (" + CriticalRoom(critical) +
         "); Y = " + x + " / " + divisor + " = " + schedule::ThreeDecimals(fractions.y) +
         "; Vot = " + outdoorAir + " / " + divisor + " = " + Grouped(system.intake.get_str()) +
         " cfm" + (exactIntake.get_den() == 1 ? "." : ", rounded up.");
}

}  // namespace report
