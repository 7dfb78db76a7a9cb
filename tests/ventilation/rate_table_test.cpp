/*
 * Guards the rate table against silent edits, since its names serve as lookup keys and its order
 * gives list positions. Data flows through three calls: GetApplicationClasses lists the classes,
 * GetSpecificApplications lists the entries of a class, and GetVentilationRate turns the pair into
 * a kind and a rate text. One test walks all three and compares the outcome with a full copy of
 * the table; the others check counts, order, exact name matching and which class holds the
 * per-room entries. A change to the table needs the copy, the class sizes and the totals updated
 * together.
 */
#include "ventilation/rate_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ventilation/airflow.h"

namespace ventilation {
namespace {

// The whole table, written out independently of the code: class, entry, list order, kind and
// rate text. A swapped kind, a changed rate or two entries in another order (which would move
// every stored list position after them) fail here.
TEST(RateTable, HoldsEveryEntryInItsPlace) {
  struct Row {
    std::string_view applicationClass;
    std::string_view specificApplication;
    RateKind kind;
    std::string_view rate;
  };
  // Rates are compared as text, so ".5" and "0.5" would not match although they are the same
  // number. Names are copied letter for letter, odd spellings included, because they are what a
  // lookup has to match. Retail shows that the kind belongs to the entry, not the class: seven of
  // its entries are per area and its smoking lounge is per person.
  const Row rows[] = {
      {"Dry Cleaners,Laundries", "Commercial Laundry", RateKind::PerPerson, "25"},
      {"Dry Cleaners,Laundries", "Comnmercial Dry Cleaner", RateKind::PerPerson, "30"},
      {"Dry Cleaners,Laundries", "Storage,Pick Up", RateKind::PerPerson, "35"},
      {"Dry Cleaners,Laundries", "Coin-Operated Laundries", RateKind::PerPerson, "15"},
      {"Dry Cleaners,Laundries", "Coin-Operated Dry Cleaner", RateKind::PerPerson, "15"},
      {"Food and Beverage Service", "Dining Rooms", RateKind::PerPerson, "20"},
      {"Food and Beverage Service", "Cafeteria,Fast Food", RateKind::PerPerson, "20"},
      {"Food and Beverage Service", "Bars,Cocktail Lounges", RateKind::PerPerson, "30"},
      {"Food and Beverage Service", "Kitchens", RateKind::PerPerson, "15"},
      {"Garage,Repair,Service Stations", "Enclosed Parking Garage", RateKind::PerArea, "1.5"},
      {"Garage,Repair,Service Stations", "Auto Repair Rooms", RateKind::PerArea, "1.5"},
      {"Hotels,Motels,Resorts,Dormitories", "Bedrooms", RateKind::PerRoom, "30"},
      {"Hotels,Motels,Resorts,Dormitories", "Living Rooms", RateKind::PerRoom, "30"},
      {"Hotels,Motels,Resorts,Dormitories", "Baths", RateKind::PerRoom, "35"},
      {"Hotels,Motels,Resorts,Dormitories", "Lobbies", RateKind::PerPerson, "15"},
      {"Hotels,Motels,Resorts,Dormitories", "Conference Rooms", RateKind::PerPerson, "20"},
      {"Hotels,Motels,Resorts,Dormitories", "Assembly Rooms", RateKind::PerPerson, "15"},
      {"Hotels,Motels,Resorts,Dormitories", "Dormitory Sleeping Areas", RateKind::PerPerson, "15"},
      {"Hotels,Motels,Resorts,Dormitories", "Gambling Casinos", RateKind::PerPerson, "30"},
      {"Offices", "Office Space", RateKind::PerPerson, "20"},
      {"Offices", "Reception Areas", RateKind::PerPerson, "15"},
      {"Offices", "Telecommunication Centers", RateKind::PerPerson, "20"},
      {"Offices", "Data Entry Areas", RateKind::PerPerson, "20"},
      {"Offices", "Conference Rooms", RateKind::PerPerson, "20"},
      {"Public Spaces", "Corridors and Utilities", RateKind::PerArea, ".05"},
      {"Public Spaces", "Public Restrooms", RateKind::PerPerson, "50"},
      {"Public Spaces", "Locker and Dressing Rooms", RateKind::PerArea, ".5"},
      {"Public Spaces", "Smoking Lounge", RateKind::PerPerson, "60"},
      {"Public Spaces", "Elevators", RateKind::PerArea, "1"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Basement and Street", RateKind::PerArea,
       ".3"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Upper Floors", RateKind::PerArea, ".2"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Storage Rooms", RateKind::PerArea,
       ".15"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Dressing Rooms", RateKind::PerArea,
       ".2"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Malls and Arcades", RateKind::PerArea,
       ".2"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Shipping and Receiving",
       RateKind::PerArea, ".15"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Warehouses", RateKind::PerArea, ".15"},
      {"Retail Stores,Sales Floors and Show Room Floors", "Smoking Lounge", RateKind::PerPerson,
       "60"},
      {"Specialty Shops", "Barber", RateKind::PerPerson, "15"},
      {"Specialty Shops", "Beauty", RateKind::PerPerson, "25"},
      {"Specialty Shops", "Reducing Salons", RateKind::PerPerson, "15"},
      {"Specialty Shops", "Florists", RateKind::PerPerson, "15"},
      {"Specialty Shops", "Clothiers,Furniture", RateKind::PerArea, ".3"},
      {"Specialty Shops", "Hardware,Drug,Fabric", RateKind::PerPerson, "15"},
      {"Specialty Shops", "Supermarkets", RateKind::PerPerson, "15"},
      {"Specialty Shops", "Pet Shops", RateKind::PerPerson, "15"},
      {"Sports and Amusements", "Spectator Areas", RateKind::PerPerson, "15"},
      {"Sports and Amusements", "Game Rooms", RateKind::PerPerson, "25"},
      {"Sports and Amusements", "Ice Arenas (playing area)", RateKind::PerArea, ".5"},
      {"Sports and Amusements", "Swimming Pools (pool and deck area)", RateKind::PerArea, ".5"},
      {"Sports and Amusements", "Playing Floors (gymnasium)", RateKind::PerPerson, "20"},
      {"Sports and Amusements", "Ballrooms and Discos", RateKind::PerPerson, "25"},
      {"Sports and Amusements", "Bowling Alleys (seating areas)", RateKind::PerPerson, "25"},
      {"Theaters", "Ticket Booths", RateKind::PerPerson, "20"},
      {"Theaters", "Lobbies", RateKind::PerPerson, "20"},
      {"Theaters", "Auditorium", RateKind::PerPerson, "15"},
      {"Theaters", "Stages,Studios", RateKind::PerPerson, "15"},
      {"Transportation", "Waiting Rooms", RateKind::PerPerson, "15"},
      {"Transportation", "Platforms", RateKind::PerPerson, "15"},
      {"Transportation", "Vehicles", RateKind::PerPerson, "15"},
      {"Workrooms", "Meat Processing", RateKind::PerPerson, "15"},
      {"Workrooms", "Photo Studios", RateKind::PerPerson, "15"},
      {"Workrooms", "Darkrooms", RateKind::PerArea, ".5"},
      {"Workrooms", "Pharmacy", RateKind::PerPerson, "15"},
      {"Workrooms", "Bank Vaults", RateKind::PerPerson, "15"},
      {"Workrooms", "Duplicating,Printing", RateKind::PerArea, ".5"},
      {"Education", "Classroom", RateKind::PerPerson, "15"},
      {"Education", "Laboratories", RateKind::PerPerson, "20"},
      {"Education", "Training Shop", RateKind::PerPerson, "20"},
      {"Education", "Music Rooms", RateKind::PerPerson, "15"},
      {"Education", "Libraries", RateKind::PerPerson, "15"},
      {"Education", "Locker Rooms", RateKind::PerArea, ".5"},
      {"Education", "Corridors", RateKind::PerArea, ".1"},
      {"Education", "Auditoriums", RateKind::PerPerson, "15"},
      {"Education", "Smoking Lounges", RateKind::PerPerson, "60"},
      {"Hospital,Nursing, and Convalescent Homes", "Patient Rooms", RateKind::PerPerson, "25"},
      {"Hospital,Nursing, and Convalescent Homes", "Medical Procedure", RateKind::PerPerson, "15"},
      {"Hospital,Nursing, and Convalescent Homes", "Operating Rooms", RateKind::PerPerson, "30"},
      {"Hospital,Nursing, and Convalescent Homes", "Recovery and ICU", RateKind::PerPerson, "15"},
      {"Hospital,Nursing, and Convalescent Homes", "Autopsy Rooms", RateKind::PerArea, ".5"},
      {"Hospital,Nursing, and Convalescent Homes", "Physical Therapy", RateKind::PerPerson, "15"},
      {"Correctional Facilities", "Cells", RateKind::PerPerson, "20"},
      {"Correctional Facilities", "Dining Halls", RateKind::PerPerson, "15"},
      {"Correctional Facilities", "Guard Stations", RateKind::PerPerson, "15"},
  };
  // Flattens the nested lists into one sequence in list order, so that a single index compares
  // both the grouping and the order. Offices, for instance, begins at index 19, after 5 + 4 + 2 +
  // 8 entries.
  std::vector<Row> table;
  for (const auto applicationClass : GetApplicationClasses()) {
    for (const auto specific : GetSpecificApplications(applicationClass)) {
      const auto rate = GetVentilationRate(applicationClass, specific);
      // A listed pair has to resolve. Stopping here keeps the next line from reading a missing
      // rate, and the message names the pair.
      ASSERT_TRUE(rate.has_value()) << applicationClass << " / " << specific;
      // The row keeps a view of the rate text after rate itself is gone at the end of the pass, so
      // that text has to outlive the lookup result.
      table.push_back({applicationClass, specific, rate->Kind, rate->RateText});
    }
  }
  // Fatal, because the loop below indexes rows by the size of table; a longer table would run past
  // its end.
  ASSERT_EQ(table.size(), std::size(rows));
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The label gives the index and the expected name. Two swapped entries fail in two places,
    // while an entry moved further away also shifts those in between.
    SCOPED_TRACE(std::to_string(i) + " " + std::string(rows[i].specificApplication));
    EXPECT_EQ(table[i].applicationClass, rows[i].applicationClass);
    EXPECT_EQ(table[i].specificApplication, rows[i].specificApplication);
    EXPECT_EQ(table[i].kind, rows[i].kind);
    EXPECT_EQ(table[i].rate, rows[i].rate);
  }
}

// The first class and the last six are pinned by index here; those from 1 to 8 are covered by the
// full comparison above.
TEST(RateTable, HoldsFifteenClassesInTheirListOrder) {
  const auto classes = GetApplicationClasses();
  ASSERT_EQ(classes.size(), 15U);
  EXPECT_EQ(classes.front(), "Dry Cleaners,Laundries");
  EXPECT_EQ(classes[9], "Theaters");
  EXPECT_EQ(classes[10], "Transportation");
  EXPECT_EQ(classes[11], "Workrooms");
  EXPECT_EQ(classes[12], "Education");
  EXPECT_EQ(classes[13], "Hospital,Nursing, and Convalescent Homes");
  EXPECT_EQ(classes.back(), "Correctional Facilities");
}

// Cross-checks the table by counting instead of by content, so a slip made in both the table and
// its written copy can still show up.
TEST(RateTable, EveryEntryHasAPositiveRateAndCountsMatch) {
  // One size for each class in list order, so index 3, the hotels, has 8. The sizes add up to the
  // 83 entries expected at the end.
  const std::vector<std::size_t> expectedSizes = {5, 4, 2, 8, 5, 5, 8, 8, 7, 4, 3, 6, 9, 6, 3};
  std::map<RateKind, int> kinds;
  std::set<std::string_view> classNames;
  std::size_t entries = 0;
  const auto classes = GetApplicationClasses();
  for (std::size_t i = 0; i < classes.size(); ++i) {
    SCOPED_TRACE(std::string(classes[i]));
    // insert reports false in second for a name already present. Two classes with one name could
    // not be told apart by a lookup, which has just the name to go by.
    EXPECT_TRUE(classNames.insert(classes[i]).second) << "class names are unique";
    const auto applications = GetSpecificApplications(classes[i]);
    EXPECT_EQ(applications.size(), expectedSizes[i]);
    // A set drops repeats, so it is smaller than the list when a name occurs twice in the class.
    // The same name in two classes is fine: Lobbies stands under both hotels and theaters.
    std::set<std::string_view> names(applications.begin(), applications.end());
    EXPECT_EQ(names.size(), applications.size()) << "names are unique within a class";
    for (const auto name : applications) {
      const auto rate = GetVentilationRate(classes[i], name);
      ASSERT_TRUE(rate.has_value()) << name;
      // Runs the stored text through the reader used for rates. Letters in place of a number would
      // read as 0 and fail as not positive; a number beyond the range would give no value and stop
      // the test.
      const auto positive = IsPositiveRate(rate->RateText);
      ASSERT_TRUE(positive.has_value()) << name << " " << rate->RateText;
      EXPECT_TRUE(*positive) << name << " " << rate->RateText;
      ++kinds[rate->Kind];
      ++entries;
    }
  }
  EXPECT_EQ(entries, 83U);
  // The three kinds add up to the total, 60 + 20 + 3 = 83, so changing the kind of one entry
  // upsets two of these counts.
  EXPECT_EQ(kinds[RateKind::PerPerson], 60);
  EXPECT_EQ(kinds[RateKind::PerArea], 20);
  EXPECT_EQ(kinds[RateKind::PerRoom], 3);
}

TEST(RateTable, ListsSpecificApplicationsInOrder) {
  EXPECT_EQ(
      GetSpecificApplications("Offices"),
      (std::vector<std::string_view>{"Office Space", "Reception Areas", "Telecommunication Centers",
                                     "Data Entry Areas", "Conference Rooms"}));
  // The spelling is part of the key: index 1 must keep it, since a lookup with the usual spelling
  // finds nothing.
  EXPECT_EQ(GetSpecificApplications("Dry Cleaners,Laundries")[1], "Comnmercial Dry Cleaner");
  EXPECT_EQ(GetSpecificApplications("Retail Stores,Sales Floors and Show Room Floors").back(),
            "Smoking Lounge");
}

// Matching is by the exact characters, with no trimming, case folding or prefix search. The blank
// after a comma counts both ways: the laundry class has none, the hospital class has one after its
// second comma.
TEST(RateTable, ClassNamesMatchExactly) {
  for (const char* lookAlike :
       {"", "offices", "Offices ", " Offices", "Office", "OFFICES", "Dry Cleaners, Laundries",
        "Hospital,Nursing,and Convalescent Homes"}) {
    SCOPED_TRACE(lookAlike);
    EXPECT_TRUE(GetSpecificApplications(lookAlike).empty());
    // "Office Space" exists under Offices, so a rate found here would point to a loosened class
    // match.
    EXPECT_FALSE(GetVentilationRate(lookAlike, "Office Space").has_value());
  }
}

struct RateRow {
  const char* name;
  const char* applicationClass;
  const char* specificApplication;
  // Empty means that the lookup must find nothing for the pair.
  std::optional<VentilationRate> rate;
};

// The same entry name can carry different rates: Lobbies is 20 under Theaters, 15 under hotels and
// absent under Public Spaces. A search by entry name alone would return one answer for all three
// and fail here.
TEST(RateTable, LooksUpThePairNotTheName) {
  const RateRow rows[] = {
      {"lobbies under theaters", "Theaters", "Lobbies", VentilationRate{RateKind::PerPerson, "20"}},
      {"lobbies under hotels", "Hotels,Motels,Resorts,Dormitories", "Lobbies",
       VentilationRate{RateKind::PerPerson, "15"}},
      {"lobbies where none stand", "Public Spaces", "Lobbies", std::nullopt},
      {"conference rooms under hotels", "Hotels,Motels,Resorts,Dormitories", "Conference Rooms",
       VentilationRate{RateKind::PerPerson, "20"}},
      {"conference rooms under offices", "Offices", "Conference Rooms",
       VentilationRate{RateKind::PerPerson, "20"}},
      {"smoking lounge, public", "Public Spaces", "Smoking Lounge",
       VentilationRate{RateKind::PerPerson, "60"}},
      {"smoking lounge, retail", "Retail Stores,Sales Floors and Show Room Floors",
       "Smoking Lounge", VentilationRate{RateKind::PerPerson, "60"}},
      {"smoking lounges, education", "Education", "Smoking Lounges",
       VentilationRate{RateKind::PerPerson, "60"}},
      {"smoking lounges is no smoking lounge", "Education", "Smoking Lounge", std::nullopt},
      {"misspelt dry cleaner", "Dry Cleaners,Laundries", "Comnmercial Dry Cleaner",
       VentilationRate{RateKind::PerPerson, "30"}},
      {"correctly spelt dry cleaner", "Dry Cleaners,Laundries", "Commercial Dry Cleaner",
       std::nullopt},
      {"trailing blank", "Dry Cleaners,Laundries", "Comnmercial Dry Cleaner ", std::nullopt},
      {"prefix only", "Offices", "Office", std::nullopt},
      {"fraction without zero", "Public Spaces", "Corridors and Utilities",
       VentilationRate{RateKind::PerArea, ".05"}},
      {"one character", "Public Spaces", "Elevators", VentilationRate{RateKind::PerArea, "1"}},
      {"baths", "Hotels,Motels,Resorts,Dormitories", "Baths",
       VentilationRate{RateKind::PerRoom, "35"}},
      {"parentheses", "Sports and Amusements", "Ice Arenas (playing area)",
       VentilationRate{RateKind::PerArea, ".5"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Compares the optionals as wholes: an absent rate equals just another absent one, and a
    // present rate must equal the expected one.
    EXPECT_EQ(GetVentilationRate(row.applicationClass, row.specificApplication), row.rate);
  }
}

// Walks from the table's side, so a new per-room entry in any class is noticed, and not just a
// change to the three known ones.
TEST(RateTable, OnlyHotelRoomsArePerRoom) {
  std::set<std::string_view> perRoom;
  for (const auto applicationClass : GetApplicationClasses()) {
    for (const auto name : GetSpecificApplications(applicationClass)) {
      if (GetVentilationRate(applicationClass, name)->Kind == RateKind::PerRoom) {
        EXPECT_EQ(applicationClass, "Hotels,Motels,Resorts,Dormitories") << name;
        perRoom.insert(name);
      }
    }
  }
  // Both sides are sorted sets, so list order plays no part. A missing name fails as well as an
  // extra one.
  EXPECT_EQ(perRoom, (std::set<std::string_view>{"Bedrooms", "Living Rooms", "Baths"}));
}

}  // namespace
}  // namespace ventilation
