/*
 * Keeps the ventilation rates as constant tables and looks them up by name. A caller takes a class
 * name from the first list, uses it to get that class's applications, and passes both names to get
 * the rate. The names are therefore display text and lookup keys at once. The views handed out
 * point at string literals, so they stay valid for the whole run, and since nothing here changes,
 * the calls may come in any order.
 */
#include "rate_table.h"

#include <algorithm>
#include <span>

namespace ventilation {
namespace {

// One entry of a class's list. A name has to be unique only within its class: "Lobbies" is 15 per
// person under hotels and 20 under theaters.
struct SpecificApplication {
  std::string_view name;
  VentilationRate rate;
};

// Ties a class name to its entries. The span owns nothing; it refers to one of the constant arrays
// below and lets arrays of different lengths share one type.
struct ApplicationClass {
  std::string_view name;
  std::span<const SpecificApplication> applications;
};

// After ASHRAE Standard 62-89. Names are spelled exactly as the lists show them, odd spellings
// and missing blanks included: stored list positions and exact matching depend on them.
constexpr SpecificApplication kDryCleanersLaundries[] = {
    {"Commercial Laundry", {RateKind::PerPerson, "25"}},
    {"Comnmercial Dry Cleaner", {RateKind::PerPerson, "30"}},
    {"Storage,Pick Up", {RateKind::PerPerson, "35"}},
    {"Coin-Operated Laundries", {RateKind::PerPerson, "15"}},
    {"Coin-Operated Dry Cleaner", {RateKind::PerPerson, "15"}},
};
// A comma is part of the name, not a separator: "Cafeteria,Fast Food" is one entry, and asking for
// it with a blank after the comma finds nothing.
constexpr SpecificApplication kFoodandBeverageService[] = {
    {"Dining Rooms", {RateKind::PerPerson, "20"}},
    {"Cafeteria,Fast Food", {RateKind::PerPerson, "20"}},
    {"Bars,Cocktail Lounges", {RateKind::PerPerson, "30"}},
    {"Kitchens", {RateKind::PerPerson, "15"}},
};
// Both entries go by area, so the quantity is in square feet: 1000 at "1.5" gives " 1500" from
// ComputeAirflowText.
constexpr SpecificApplication kGarageRepairServiceStations[] = {
    {"Enclosed Parking Garage", {RateKind::PerArea, "1.5"}},
    {"Auto Repair Rooms", {RateKind::PerArea, "1.5"}},
};
// The one class with rates per room, and it mixes them with rates per person, so the kind has to
// be taken from the entry and not from the class. Three bedrooms at "30" give 90.
constexpr SpecificApplication kHotelsMotelsResortsDormitories[] = {
    {"Bedrooms", {RateKind::PerRoom, "30"}},
    {"Living Rooms", {RateKind::PerRoom, "30"}},
    {"Baths", {RateKind::PerRoom, "35"}},
    {"Lobbies", {RateKind::PerPerson, "15"}},
    {"Conference Rooms", {RateKind::PerPerson, "20"}},
    {"Assembly Rooms", {RateKind::PerPerson, "15"}},
    {"Dormitory Sleeping Areas", {RateKind::PerPerson, "15"}},
    {"Gambling Casinos", {RateKind::PerPerson, "30"}},
};
// "Conference Rooms" also stands under hotels. The two are separate entries, and changing the rate
// of one leaves the other as it is.
constexpr SpecificApplication kOffices[] = {
    {"Office Space", {RateKind::PerPerson, "20"}},
    {"Reception Areas", {RateKind::PerPerson, "15"}},
    {"Telecommunication Centers", {RateKind::PerPerson, "20"}},
    {"Data Entry Areas", {RateKind::PerPerson, "20"}},
    {"Conference Rooms", {RateKind::PerPerson, "20"}},
};
// A rate text may start with its point, as ScanNumber accepts a point before any digit: ".05"
// reads as 0.05, so 2000 sq.ft. give 100.
constexpr SpecificApplication kPublicSpaces[] = {
    {"Corridors and Utilities", {RateKind::PerArea, ".05"}},
    {"Public Restrooms", {RateKind::PerPerson, "50"}},
    {"Locker and Dressing Rooms", {RateKind::PerArea, ".5"}},
    {"Smoking Lounge", {RateKind::PerPerson, "60"}},
    {"Elevators", {RateKind::PerArea, "1"}},
};
// All but the last entry go by area. Moving to "Smoking Lounge" changes what the quantity counts,
// from square feet to people.
constexpr SpecificApplication kRetailStoresSalesFloorsandShowRoomFloors[] = {
    {"Basement and Street", {RateKind::PerArea, ".3"}},
    {"Upper Floors", {RateKind::PerArea, ".2"}},
    {"Storage Rooms", {RateKind::PerArea, ".15"}},
    {"Dressing Rooms", {RateKind::PerArea, ".2"}},
    {"Malls and Arcades", {RateKind::PerArea, ".2"}},
    {"Shipping and Receiving", {RateKind::PerArea, ".15"}},
    {"Warehouses", {RateKind::PerArea, ".15"}},
    {"Smoking Lounge", {RateKind::PerPerson, "60"}},
};
// Here "Clothiers,Furniture" alone goes by area; the others go by person.
constexpr SpecificApplication kSpecialtyShops[] = {
    {"Barber", {RateKind::PerPerson, "15"}},
    {"Beauty", {RateKind::PerPerson, "25"}},
    {"Reducing Salons", {RateKind::PerPerson, "15"}},
    {"Florists", {RateKind::PerPerson, "15"}},
    {"Clothiers,Furniture", {RateKind::PerArea, ".3"}},
    {"Hardware,Drug,Fabric", {RateKind::PerPerson, "15"}},
    {"Supermarkets", {RateKind::PerPerson, "15"}},
    {"Pet Shops", {RateKind::PerPerson, "15"}},
};
// The words in parentheses belong to the names and have to be given in a lookup as well.
constexpr SpecificApplication kSportsandAmusements[] = {
    {"Spectator Areas", {RateKind::PerPerson, "15"}},
    {"Game Rooms", {RateKind::PerPerson, "25"}},
    {"Ice Arenas (playing area)", {RateKind::PerArea, ".5"}},
    {"Swimming Pools (pool and deck area)", {RateKind::PerArea, ".5"}},
    {"Playing Floors (gymnasium)", {RateKind::PerPerson, "20"}},
    {"Ballrooms and Discos", {RateKind::PerPerson, "25"}},
    {"Bowling Alleys (seating areas)", {RateKind::PerPerson, "25"}},
};
constexpr SpecificApplication kTheaters[] = {
    {"Ticket Booths", {RateKind::PerPerson, "20"}},
    {"Lobbies", {RateKind::PerPerson, "20"}},
    {"Auditorium", {RateKind::PerPerson, "15"}},
    {"Stages,Studios", {RateKind::PerPerson, "15"}},
};
constexpr SpecificApplication kTransportation[] = {
    {"Waiting Rooms", {RateKind::PerPerson, "15"}},
    {"Platforms", {RateKind::PerPerson, "15"}},
    {"Vehicles", {RateKind::PerPerson, "15"}},
};
constexpr SpecificApplication kWorkrooms[] = {
    {"Meat Processing", {RateKind::PerPerson, "15"}},
    {"Photo Studios", {RateKind::PerPerson, "15"}},
    {"Darkrooms", {RateKind::PerArea, ".5"}},
    {"Pharmacy", {RateKind::PerPerson, "15"}},
    {"Bank Vaults", {RateKind::PerPerson, "15"}},
    {"Duplicating,Printing", {RateKind::PerArea, ".5"}},
};
// Laid out two to a row. List order runs left to right and then down, so "Laboratories" is second
// and "Training Shop" third.
constexpr SpecificApplication kEducation[] = {
    {"Classroom", {RateKind::PerPerson, "15"}},       {"Laboratories", {RateKind::PerPerson, "20"}},
    {"Training Shop", {RateKind::PerPerson, "20"}},   {"Music Rooms", {RateKind::PerPerson, "15"}},
    {"Libraries", {RateKind::PerPerson, "15"}},       {"Locker Rooms", {RateKind::PerArea, ".5"}},
    {"Corridors", {RateKind::PerArea, ".1"}},         {"Auditoriums", {RateKind::PerPerson, "15"}},
    {"Smoking Lounges", {RateKind::PerPerson, "60"}},
};
constexpr SpecificApplication kHospitalNursingandConvalescentHomes[] = {
    {"Patient Rooms", {RateKind::PerPerson, "25"}},
    {"Medical Procedure", {RateKind::PerPerson, "15"}},
    {"Operating Rooms", {RateKind::PerPerson, "30"}},
    {"Recovery and ICU", {RateKind::PerPerson, "15"}},
    {"Autopsy Rooms", {RateKind::PerArea, ".5"}},
    {"Physical Therapy", {RateKind::PerPerson, "15"}},
};
constexpr SpecificApplication kCorrectionalFacilities[] = {
    {"Cells", {RateKind::PerPerson, "20"}},
    {"Dining Halls", {RateKind::PerPerson, "15"}},
    {"Guard Stations", {RateKind::PerPerson, "15"}},
};

// The order here is the order GetApplicationClasses returns. A class added at the end leaves the
// existing positions alone; one put in between would shift those after it. Each span takes its
// length from its array, so a longer array needs no change here.
constexpr ApplicationClass kTable[] = {
    {"Dry Cleaners,Laundries", kDryCleanersLaundries},
    {"Food and Beverage Service", kFoodandBeverageService},
    {"Garage,Repair,Service Stations", kGarageRepairServiceStations},
    {"Hotels,Motels,Resorts,Dormitories", kHotelsMotelsResortsDormitories},
    {"Offices", kOffices},
    {"Public Spaces", kPublicSpaces},
    {"Retail Stores,Sales Floors and Show Room Floors", kRetailStoresSalesFloorsandShowRoomFloors},
    {"Specialty Shops", kSpecialtyShops},
    {"Sports and Amusements", kSportsandAmusements},
    {"Theaters", kTheaters},
    {"Transportation", kTransportation},
    {"Workrooms", kWorkrooms},
    {"Education", kEducation},
    {"Hospital,Nursing, and Convalescent Homes", kHospitalNursingandConvalescentHomes},
    {"Correctional Facilities", kCorrectionalFacilities},
};

// Compares the names one after another and returns a pointer into kTable, or null when none
// matches, which both lookups below test before using it.
const ApplicationClass* FindClass(std::string_view name) {
  const auto found = std::ranges::find(kTable, name, &ApplicationClass::name);
  return found == std::end(kTable) ? nullptr : found;
}

// Indexed by the value of RateKind, so the rows must follow the order of the enumerators: PerArea
// is 1 and takes the second row. A new kind needs its row at the matching place.
constexpr RateKindWords kRateKindWords[] = {
    {"per person", "people", "cfm/person", "People"},
    {"per sq.ft.", "sq.ft.", "cfm/sq.ft.", "Area (sq.ft.)"},
    {"per room", "rooms", "cfm/room", "Rooms"},
};

}  // namespace

// The kind must be one of the declared enumerators, as its value serves directly as the index. The
// reference is to constant data and does not expire.
const RateKindWords& WordsOf(RateKind kind) {
  return kRateKindWords[static_cast<std::size_t>(kind)];
}

std::vector<std::string_view> GetApplicationClasses() {
  std::vector<std::string_view> names;
  names.reserve(std::size(kTable));
  for (const auto& applicationClass : kTable) {
    names.push_back(applicationClass.name);
  }
  return names;
}

std::vector<std::string_view> GetSpecificApplications(std::string_view applicationClass) {
  std::vector<std::string_view> names;
  // An unknown class skips the block and gives an empty list. Since each class in the table has
  // entries, an empty result can only mean that the name was not found.
  if (const auto* found = FindClass(applicationClass)) {
    names.reserve(found->applications.size());
    for (const auto& application : found->applications) {
      names.push_back(application.name);
    }
  }
  return names;
}

// Searches the class first and then only that class's entries, so a name that exists elsewhere
// does not help: "Lobbies" under "Offices" gives nothing. An unknown class and an unknown
// application look the same to the caller.
std::optional<VentilationRate> GetVentilationRate(std::string_view applicationClass,
                                                  std::string_view specificApplication) {
  const auto* found = FindClass(applicationClass);
  if (found == nullptr) {
    return std::nullopt;
  }
  const auto& applications = found->applications;
  const auto entry =
      std::ranges::find(applications, specificApplication, &SpecificApplication::name);
  if (entry == applications.end()) {
    return std::nullopt;
  }
  return entry->rate;
}

}  // namespace ventilation
