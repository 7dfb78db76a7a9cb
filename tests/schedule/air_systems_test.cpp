#include "schedule/air_systems.h"

#include <gtest/gtest.h>

#include "schedule/computed_columns.h"
#include "schedule/exact_decimal.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace schedule {
namespace {

struct RoomFigures {
  long outdoorAir;     // Voz
  std::string supply;  // Vsz as the schedule writes it
};

// The one system's row of the systems table, its rooms named R2, R3, ... after their lines.
std::vector<std::string> SystemRow(const std::vector<RoomFigures>& rooms) {
  AirSystems systems(true);
  long line = 2;
  for (const RoomFigures& figures : rooms) {
    Room room;
    room.line = line;
    room.name = "R" + std::to_string(line++);
    room.system = "AHU-1";
    room.airflow = WholeCfm(static_cast<std::uint64_t>(figures.outdoorAir));
    room.supply = ReadExactDecimal(figures.supply);
    systems.Add(room);
  }
  return SystemRowTexts(systems.Systems().front(), true);
}

TEST(AirSystems, TheMultipleSpacesEquation) {
  const struct {
    const char* name;
    std::vector<RoomFigures> rooms;
    // Von, Vst, X, the critical room and its line, Z, Y, Vot
    std::vector<std::string> expected;
  } cases[] = {
      {"the worked figures",
       {{300, "1000"}, {1200, "9000"}},
       {"1500", "10000", "0.150", "R2", "2", "0.300", "0.176", "1765"}},
      {"Z = X: no correction",
       {{100, "1000"}, {200, "2000"}},
       {"300", "3000", "0.100", "R2", "2", "0.100", "0.100", "300"}},
      {"Z = 1: all outdoor air",
       {{100, "100"}, {100, "900"}},
       {"200", "1000", "0.200", "R2", "2", "1.000", "1.000", "1000"}},
      {"a tie: the first is critical",
       {{100, "1000"}, {300, "1000"}, {600, "2000"}},
       {"1000", "4000", "0.250", "R3", "3", "0.300", "0.263", "1053"}},
      {"supplied nothing, needing nothing",
       {{0, "0"}, {100, "1000"}},
       {"100", "1000", "0.100", "R3", "3", "0.100", "0.100", "100"}},
      {"no supply at all", {{0, "0"}}, {"0", "0", "", "", "", "", "", "0"}},
      // Vst is written whole, rounded half up; X, Z, Y and Vot come from the exact sum.
      {"decimal supply",
       {{20, "40.5"}, {10, "100.25"}},
       {"30", "141", "0.213", "R2", "2", "0.494", "0.296", "42"}},
      {"a spreadsheet's formula supply",
       {{30, "7711.66666666668"}, {30, "3000.4"}},
       {"60", "10712", "0.006", "R3", "3", "0.010", "0.006", "61"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const auto row = SystemRow(each.rooms);
    EXPECT_EQ(row[0], "AHU-1");
    EXPECT_EQ(row[1], std::to_string(each.rooms.size()));
    EXPECT_EQ(std::vector<std::string>(row.begin() + 2, row.end()), each.expected);
  }
}

// For any rooms whose supply covers their outdoor air: X <= Y <= 1 and Von <= Vot <= Vst, Vot
// whole, rounded up and never past the exact quotient by a whole cfm.
TEST(AirSystems, TheIntakeLiesBetweenTheOutdoorAndTheSupplyAir) {
  std::mt19937 random(62);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<RoomFigures> rooms;
    const int count = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < count; ++i) {
      const long outdoorAir = static_cast<long>(random() % 500);
      rooms.push_back(
          {outdoorAir, std::to_string(outdoorAir + static_cast<long>(random() % 3000))});
    }
    SCOPED_TRACE(trial);
    const auto row = SystemRow(rooms);
    if (row[3] == "0") {
      continue;
    }
    const double x = std::stod(row[4]);
    const double y = std::stod(row[8]);
    EXPECT_LE(x, y);
    EXPECT_LE(y, 1.0);
    const mpz_class von(row[2]);
    const mpz_class vst(row[3]);
    const mpz_class vot(row[9]);
    EXPECT_LE(von, vot);
    EXPECT_LE(vot, vst);
  }
}

// Names that differ only in case are one system, written as first spelled; a bad room takes
// its system's figures away.
TEST(AirSystems, SystemsByNameAndBadRooms) {
  AirSystems systems(false);
  for (const char* name : {"ahu-1", "AHU-1", "Ahu-1", "AHU-2"}) {
    Room room;
    room.system = name;
    room.airflow = WholeCfm(100);
    systems.Add(room);
  }
  systems.AddBad("AHU-2", 9);
  ASSERT_EQ(systems.Systems().size(), 2u);
  EXPECT_EQ(systems.Systems()[0].name, "ahu-1");
  EXPECT_EQ(systems.Systems()[0].rooms, 3u);
  EXPECT_EQ(systems.Systems()[0].outdoorAir.Text(), "300");
  EXPECT_EQ(systems.WithoutFigures(), std::vector<std::string>{"AHU-2"});
}

}  // namespace
}  // namespace schedule
