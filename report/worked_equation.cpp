/*
 * Puts one system's intake equation into words from the figures its row already holds. The two
 * systems that have no fraction X, one without supplies and one whose supply is zero, are answered
 * first, so that the code after them can read the fractions and the critical room's supply without
 * a test.
 */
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

// A room with an empty name is told by its line in the schedule, so the label always points at
// something a reader can find.
std::string CriticalRoom(const schedule::Room& room, std::string_view criticalName) {
  std::string label = room.name.empty() ? "line " + std::to_string(room.line)
                                        : "room " + schedule::Utf8Text(room.name);
  if (!criticalName.empty()) {
    label += ", " + schedule::Utf8Text(criticalName);
  }
  return label;
}

}  // namespace

std::string WorkedEquation(const schedule::SystemRow& system, std::string_view name,
                           std::string_view criticalName) {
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
  // Worked again without rounding, only to choose the sentence's end: 1,500 / (1 + 0.15 - 0.3) is
  // 1,764.7..., whose denominator is not 1, so ", rounded up" follows. An intake that comes out
  // whole ends in a plain full stop.
  const mpq_class exactIntake =
      mpq_class(system.outdoorAir.Exact()) / (1 + fractions.x - fractions.z);
  return head + "Vot = Von / (1 + Von / Vst - Voz / Vsz) = " + outdoorAir + " / (1 + " +
         outdoorAir + " / " + DecimalText(*system.supply) + " - " +
         Grouped(critical.airflow.Text()) + " / " + DecimalText(critical.supply->Rational()) +
         ") = " + Grouped(system.intake.get_str()) + " cfm" +
         (exactIntake.get_den() == 1 ? "." : ", rounded up.") +
         "\nX = " + schedule::ThreeDecimals(fractions.x) +
         ", Z = " + schedule::ThreeDecimals(fractions.z) + " (" +
         CriticalRoom(critical, criticalName) + "), Y = " + schedule::ThreeDecimals(fractions.y) +
         " (to three places).";
}

}  // namespace report
