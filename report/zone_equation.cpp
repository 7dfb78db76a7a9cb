#include "report/zone_equation.h"

#include <gmpxx.h>

#include <optional>

#include "report/printed_figures.h"
#include "schedule/computed_columns.h"
#include "schedule/display_text.h"
#include "schedule/wording.h"
#include "schedule/zone_reading.h"

namespace report {
namespace {

using schedule::DecimalText;

// Past this many decimals a figure is written as a quotient: a reviewer keys in 0.2415, not
// 0.241666666.
constexpr unsigned long kMostDecimals = 6;

// The figure's exact decimals where it ends within kMostDecimals places.
std::optional<std::string> Short(const mpq_class& value) {
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, kMostDecimals);
  if (mpz_divisible_p(scale.get_mpz_t(), value.get_den_mpz_t()) == 0) {
    return std::nullopt;
  }
  return DecimalText(value);
}

// A figure of the sums, exact: sums and products of decimals end in decimals. Only a table
// converted from L/s to cfm can give one that does not, and that is keyed in to six places.
std::string Exact(const mpq_class& value) {
  if (const auto text = Short(value)) {
    return *text;
  }
  mpz_class terminates = value.get_den();
  mpz_remove(terminates.get_mpz_t(), terminates.get_mpz_t(), mpz_class(2).get_mpz_t());
  mpz_remove(terminates.get_mpz_t(), terminates.get_mpz_t(), mpz_class(5).get_mpz_t());
  if (terminates == 1) {
    return DecimalText(value);
  }
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, kMostDecimals);
  const mpq_class scaled = value * scale + mpq_class(1, 2);
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  mpq_class rounded(whole, scale);
  rounded.canonicalize();
  return DecimalText(rounded);
}

// A ratio as keyed in: its decimals where they end soon, else the quotient of its figures.
std::string Ratio(const mpq_class& value, const std::string& quotient) {
  return Short(value).value_or(quotient);
}

std::string Flow(const mpq_class& rounded, schedule::RateUnits units) {
  return schedule::Grouped(schedule::AirflowText(rounded, units)) + " " +
         std::string(schedule::FlowUnit(units));
}

// "Vou = D · Σ(Rp·Pz) + Σ(Ra·Az + Rr·Nr) = 0.8 · 145 + 850 = 966 cfm"
std::string VouWorked(const schedule::ZoneSystemFigures& system) {
  const mpq_class d = system.Diversity().value_or(1);
  return "Vou = D·Σ(Rp·Pz) + Σ(Ra·Az + Rr·Nr) = " + Exact(d) + " · " + Exact(system.PeoplePart()) +
         " + " + Exact(system.OtherPart()) + " = " + Exact(system.Vou()) + " " +
         std::string(schedule::FlowUnit(system.Units()));
}

std::string CriticalLabel(const ZoneEquationOf& of) {
  std::string label = "room " + RoomLabel(*of.critical);
  if (!of.criticalName.empty()) {
    label += ", " + schedule::Utf8Text(of.criticalName);
  }
  return label;
}

// "Vot = Vou / Ev = 966 / 0.9865 = 980 cfm, rounded up."
std::string VotWorked(const schedule::ZoneSystemFigures& system, schedule::EvMethod method,
                      const std::string& ev) {
  const mpq_class exact = system.Vou() / system.Ev(method);
  const mpq_class vot = system.Vot(method);
  return "Vot = Vou / Ev = " + Exact(system.Vou()) + " / " + ev + " = " +
         Flow(vot, system.Units()) + (exact == vot ? "." : ", rounded up.");
}

// Xs, Zpz and Ev by 1 + Xs - Zpz, and Vot.
std::string CalculatedWorked(const ZoneEquationOf& of) {
  const schedule::ZoneSystemFigures& system = of.system;
  const schedule::RateUnits units = system.Units();
  const schedule::ZoneAirflow& zone = *of.critical->zone;
  const mpq_class vpz = schedule::SupplyIn(*of.critical->supply, units);
  const mpq_class xs = system.Xs();
  const mpq_class zpz = system.Critical()->zpz;
  const std::string xsQuotient = Exact(system.Vou()) + " / " + Exact(system.Vps());
  const std::string zpzQuotient = Exact(zone.vozWritten) + " / " + Exact(vpz);
  std::string text = "Xs = Vou / Vps = " + xsQuotient;
  if (const auto shown = Short(xs)) {
    text += " = " + *shown;
  }
  text += "; Zpz = Voz / Vpz = " + zpzQuotient;
  if (const auto shown = Short(zpz)) {
    text += " = " + *shown;
  }
  text += " (" + CriticalLabel(of) + "); ";
  const std::string sum = "1 + " + Ratio(xs, xsQuotient) + " - " + Ratio(zpz, zpzQuotient);
  const mpq_class ev = system.Ev(of.method);
  text += "Ev = 1 + Xs - Zpz = " + sum;
  if (const auto shown = Short(ev)) {
    text += " = " + *shown;
  }
  return text + "; " + VotWorked(system, of.method, Short(ev).value_or("(" + sum + ")"));
}

// Ev by the simplified rule, and Vot.
std::string SimplifiedWorked(const schedule::ZoneSystemFigures& system) {
  const mpq_class d = system.Diversity().value_or(1);
  const mpq_class ev = system.Ev(schedule::EvMethod::Simplified);
  const std::string rule = d < mpq_class(3, 5) ? "Ev = 0.88 · D + 0.22 = 0.88 · " + Exact(d) +
                                                     " + 0.22 = " + Exact(ev) + " (D below 0.60)"
                                               : "Ev = 0.75 (D = " + Exact(d) + ", not below 0.60)";
  return rule + "; " + VotWorked(system, schedule::EvMethod::Simplified, Exact(ev));
}

// The ratios of the systems table, rounded, for reading.
std::string Rounded(const ZoneEquationOf& of) {
  const schedule::ZoneSystemFigures& system = of.system;
  std::string text = "\nXs = " + schedule::ThreeDecimals(system.Xs()) +
                     ", Zpz = " + schedule::ThreeDecimals(system.Critical()->zpz);
  if (of.method == schedule::EvMethod::Simplified) {
    text += " (" + CriticalLabel(of) + ")";
  }
  return text + ", Ev = " + schedule::ThreeDecimals(system.Ev(of.method)) + " (to three places).";
}

}  // namespace

std::string WorkedZoneEquation(const ZoneEquationOf& of, std::string_view name) {
  const schedule::ZoneSystemFigures& system = of.system;
  const std::string head = std::string(name) + ": ";
  if (system.SingleZone()) {
    return head + "one room, a single zone: Vot = its Voz = " +
           Flow(system.Vot(of.method), system.Units()) + ".";
  }
  std::string text =
      head + schedule::Counted(system.Rooms(), "room", "rooms") + ", " + VouWorked(system) + "; ";
  const bool supplied = of.withSupply && system.HasSupply() && of.critical != nullptr;
  if (of.method == schedule::EvMethod::Simplified) {
    return text + SimplifiedWorked(system) + (supplied ? Rounded(of) : std::string());
  }
  if (!of.withSupply) {
    return text +
           "the schedule gives no supply airflows, so Xs, Zpz, Ev and the intake Vot "
           "are not worked out.";
  }
  if (!supplied) {
    return text +
           "Vps = 0: with no supply air there is no fraction Xs, and the intake Vot is "
           "not worked out.";
  }
  return text + CalculatedWorked(of) + Rounded(of);
}

}  // namespace report
