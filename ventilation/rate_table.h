#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace ventilation {

// How a ventilation rate is expressed. Every caller tests the kinds in this order.
enum class RateKind { PerPerson, PerArea, PerRoom };

// What a rate kind is called wherever the program names it.
struct RateKindWords {
  std::string_view basis;           // "per person", as a schedule's Basis column writes it
  std::string_view quantityUnit;    // "people", what a quantity of this kind counts
  std::string_view rateUnit;        // "cfm/person"
  std::string_view quantityColumn;  // "People", the schedule column that can give the quantity
};

const RateKindWords& WordsOf(RateKind kind);

struct VentilationRate {
  RateKind Kind;
  // Exactly as the table lists it (".05", not "0.05"); shown to the user unchanged.
  std::string_view RateText;

  friend bool operator==(const VentilationRate&, const VentilationRate&) = default;
};

// The 15 application classes, in list order. List positions in this order are what the
// settings keep between runs, so the order must never change.
std::vector<std::string_view> GetApplicationClasses();

// The specific applications of the class with exactly this name, in list order; empty when no
// class has that name. Names match character for character: no trimming, no case folding.
std::vector<std::string_view> GetSpecificApplications(std::string_view applicationClass);

// The rate of the (class, specific application) pair, or nothing when the pair does not exist.
std::optional<VentilationRate> GetVentilationRate(std::string_view applicationClass,
                                                  std::string_view specificApplication);

}  // namespace ventilation
