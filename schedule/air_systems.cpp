#include "schedule/air_systems.h"

#include <charconv>
#include <cstdlib>

#include "ventilation/number_scan.h"

namespace schedule {
namespace {

// Beyond this power of ten no double has a value: 10^-324 is below the least.
constexpr long kMostExponent = 400;

constexpr std::string_view kSystemsHeader[] = {
    "System", "Rooms", "Outdoor Air (cfm)",        "Supply Air (cfm)", "X", "Critical Room",
    "Z",      "Y",     "Outdoor Air Intake (cfm)",
};

mpz_class PowerOfTen(unsigned long exponent) {
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, exponent);
  return power;
}

// A whole number, rounded up.
mpz_class Ceiling(const mpq_class& value) {
  mpz_class whole;
  mpz_cdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return whole;
}

// A fraction from 0 on with three decimals, rounded half up: "0.150".
std::string ThreeDecimals(const mpq_class& value) {
  const mpq_class scaled = value * 1000 + mpq_class(1, 2);
  mpz_class thousandths;
  mpz_fdiv_q(thousandths.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  std::string digits = thousandths.get_str();
  if (digits.size() < 4) {
    digits.insert(0, 4 - digits.size(), '0');
  }
  digits.insert(digits.size() - 3, ".");
  return digits;
}

// A sum of decimal numbers written out exactly: "1500", "1200.25". Its denominator divides a
// power of ten, since every term's did.
std::string DecimalText(const mpq_class& value) {
  unsigned long places = 0;
  mpq_class scaled = value;
  while (scaled.get_den() != 1) {
    scaled *= 10;
    ++places;
  }
  std::string digits = scaled.get_num().get_str();
  if (places == 0) {
    return digits;
  }
  if (digits.size() <= places) {
    digits.insert(0, places + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - places, ".");
  while (digits.back() == '0') {
    digits.pop_back();
  }
  return digits;
}

void EmptyFields(CsvOutput& output, int count) {
  for (int i = 0; i < count; ++i) {
    output.Field("");
  }
}

}  // namespace

std::optional<mpq_class> ExactDecimal(std::string_view text) {
  const ventilation::NumberScan scan = ventilation::ScanNumber(text, false);
  if (!scan.hasDigit || scan.negative || scan.bodyStart != 0 || scan.end != text.size()) {
    return std::nullopt;
  }
  const std::size_t marker = text.find_first_of("eE");
  const std::string_view body = text.substr(0, marker);
  long exponent = 0;
  if (marker != std::string_view::npos) {
    std::string_view power = text.substr(marker + 1);
    const bool negative = power.starts_with('-');
    if (power.starts_with('-') || power.starts_with('+')) {
      power.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(power.data(), power.data() + power.size(), exponent);
    if (error != std::errc() || end != power.data() + power.size()) {
      return std::nullopt;
    }
    exponent = negative ? -exponent : exponent;
  }
  std::string digits;
  const std::size_t point = body.find('.');
  digits.append(body.substr(0, point));
  if (point != std::string_view::npos) {
    digits.append(body.substr(point + 1));
    exponent -= static_cast<long>(body.size() - point - 1);
  }
  if (std::labs(exponent) > kMostExponent + static_cast<long>(digits.size())) {
    return std::nullopt;
  }
  mpq_class value(mpz_class(digits, 10));
  if (exponent >= 0) {
    value *= PowerOfTen(static_cast<unsigned long>(exponent));
  } else {
    value /= PowerOfTen(static_cast<unsigned long>(-exponent));
  }
  value.canonicalize();
  return value;
}

void AirSystems::Add(std::string_view system, long line, const mpz_class& outdoorAir,
                     const mpq_class& supply) {
  auto [found, added] = index_.try_emplace(std::string(system), systems_.size());
  if (added) {
    systems_.emplace_back().name = system;
  }
  System& each = systems_[found->second];
  ++each.rooms;
  each.outdoorAir += outdoorAir;
  if (!withSupply_) {
    return;
  }
  each.supply += supply;
  // A room that is supplied nothing needs nothing: Z = 0.
  const mpq_class fraction = supply == 0 ? mpq_class(0) : mpq_class(outdoorAir) / supply;
  if (each.criticalLine == 0 || fraction > each.critical) {
    each.critical = fraction;
    each.criticalLine = line;
  }
}

void AirSystems::Write(CsvOutput& output, bool withTotal) const {
  for (const std::string_view name : kSystemsHeader) {
    output.Field(name);
  }
  output.EndRow();
  std::size_t rooms = 0;
  mpz_class outdoorAir;
  mpq_class supply;
  mpz_class intake;
  for (const System& system : systems_) {
    rooms += system.rooms;
    outdoorAir += system.outdoorAir;
    supply += system.supply;
    output.Field(system.name);
    output.Field(std::to_string(system.rooms));
    output.Field(system.outdoorAir.get_str());
    if (!withSupply_) {
      EmptyFields(output, 6);
    } else if (system.supply == 0) {
      output.Field("0");
      EmptyFields(output, 4);  // X, the critical room, Z and Y: no fraction of no supply
      output.Field("0");
    } else {
      const mpq_class x = mpq_class(system.outdoorAir) / system.supply;
      const mpq_class correction = 1 + x - system.critical;
      const mpz_class systemIntake = Ceiling(mpq_class(system.outdoorAir) / correction);
      intake += systemIntake;
      output.Field(DecimalText(system.supply));
      output.Field(ThreeDecimals(x));
      output.Field(std::to_string(system.criticalLine));
      output.Field(ThreeDecimals(system.critical));
      output.Field(ThreeDecimals(x / correction));
      output.Field(systemIntake.get_str());
    }
    output.EndRow();
  }
  if (!withTotal) {
    return;
  }
  output.Field("Total");
  output.Field(std::to_string(rooms));
  output.Field(outdoorAir.get_str());
  output.Field(withSupply_ ? DecimalText(supply) : "");
  EmptyFields(output, 4);
  output.Field(withSupply_ ? intake.get_str() : "");
  output.EndRow();
}

}  // namespace schedule
