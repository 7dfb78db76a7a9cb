#include "ventilation/rate_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ventilation/airflow.h"

namespace ventilation {
namespace {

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

TEST(RateTable, EveryEntryHasAPositiveRateAndCountsMatch) {
  const std::vector<std::size_t> expectedSizes = {5, 4, 2, 8, 5, 5, 8, 8, 7, 4, 3, 6, 9, 6, 3};
  std::map<RateKind, int> kinds;
  std::set<std::string_view> classNames;
  std::size_t entries = 0;
  const auto classes = GetApplicationClasses();
  for (std::size_t i = 0; i < classes.size(); ++i) {
    SCOPED_TRACE(std::string(classes[i]));
    EXPECT_TRUE(classNames.insert(classes[i]).second) << "class names are unique";
    const auto applications = GetSpecificApplications(classes[i]);
    EXPECT_EQ(applications.size(), expectedSizes[i]);
    std::set<std::string_view> names(applications.begin(), applications.end());
    EXPECT_EQ(names.size(), applications.size()) << "names are unique within a class";
    for (const auto name : applications) {
      const auto rate = GetVentilationRate(classes[i], name);
      ASSERT_TRUE(rate.has_value()) << name;
      const auto positive = IsPositiveRate(rate->RateText);
      ASSERT_TRUE(positive.has_value());
      EXPECT_TRUE(*positive) << name << " " << rate->RateText;
      ++kinds[rate->Kind];
      ++entries;
    }
  }
  EXPECT_EQ(entries, 83U);
  EXPECT_EQ(kinds[RateKind::PerPerson], 60);
  EXPECT_EQ(kinds[RateKind::PerArea], 20);
  EXPECT_EQ(kinds[RateKind::PerRoom], 3);
}

TEST(RateTable, ListsSpecificApplicationsInOrder) {
  EXPECT_EQ(
      GetSpecificApplications("Offices"),
      (std::vector<std::string_view>{"Office Space", "Reception Areas", "Telecommunication Centers",
                                     "Data Entry Areas", "Conference Rooms"}));
  EXPECT_EQ(GetSpecificApplications("Dry Cleaners,Laundries")[1], "Comnmercial Dry Cleaner");
  EXPECT_EQ(GetSpecificApplications("Retail Stores,Sales Floors and Show Room Floors").back(),
            "Smoking Lounge");
}

TEST(RateTable, ClassNamesMatchExactly) {
  for (const char* lookAlike :
       {"", "offices", "Offices ", " Offices", "Office", "OFFICES", "Dry Cleaners, Laundries",
        "Hospital,Nursing,and Convalescent Homes"}) {
    SCOPED_TRACE(lookAlike);
    EXPECT_TRUE(GetSpecificApplications(lookAlike).empty());
    EXPECT_FALSE(GetVentilationRate(lookAlike, "Office Space").has_value());
  }
}

struct RateRow {
  const char* name;
  const char* applicationClass;
  const char* specificApplication;
  std::optional<VentilationRate> rate;
};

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
    EXPECT_EQ(GetVentilationRate(row.applicationClass, row.specificApplication), row.rate);
  }
}

TEST(RateTable, OnlyHotelRoomsArePerRoom) {
  std::set<std::string_view> perRoom;
  for (const auto applicationClass : GetApplicationClasses()) {
    for (const auto name : GetSpecificApplications(applicationClass)) {
      if (GetVentilationRate(applicationClass, name)->Kind == RateKind::PerRoom) {
        EXPECT_EQ(applicationClass, "Hotels,Motels,Resorts,Dormitories");
        perRoom.insert(name);
      }
    }
  }
  EXPECT_EQ(perRoom, (std::set<std::string_view>{"Bedrooms", "Living Rooms", "Baths"}));
}

}  // namespace
}  // namespace ventilation
