#pragma once

#include <string>
#include <string_view>

#include "schedule/row_reading.h"
#include "schedule/zone_system.h"

namespace report {

// A system's multiple-zone procedure worked with its own figures, for a reviewer to key in:
//   AHU-1: Vou = D·Σ(Rp·Pz) + Σ(Ra·Az + Rr·Nr) = 0.8 · 145 + 850 = 966 cfm; Xs = Vou / Vps =
//   966 / 4,000 = 0.2415; Zpz = Voz / Vpz = 255 / 1,000 = 0.255 (room 101); Ev = 1 + Xs - Zpz
//   = 1 + 0.2415 - 0.255 = 0.9865; Vot = Vou / Ev = 966 / 0.9865 = 980 cfm, rounded up.
//   Xs = 0.242, Zpz = 0.255, Ev = 0.987 (to three places).
// Every figure keyed in is exact where it ends within a few decimals, and otherwise written as
// the quotient of exact figures, so that keying in the printed figures gives the printed Vot
// once rounded up. A single zone's Vot is its Voz. The system has figures (WhyNoFigures is
// empty); critical is its critical room where it has one, criticalName that room's name from a
// room-name column.
struct ZoneEquationOf {
  const schedule::ZoneSystemFigures& system;
  schedule::EvMethod method = schedule::EvMethod::Calculated;
  bool withSupply = false;
  const schedule::Room* critical = nullptr;
  std::string_view criticalName;
};
std::string WorkedZoneEquation(const ZoneEquationOf& of, std::string_view name);

}  // namespace report
