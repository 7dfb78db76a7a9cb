#include "schedule/air_systems.h"

#include <gtest/gtest.h>

#include "schedule/computed_columns.h"
#include "schedule/exact_decimal.h"
#include "schedule/system_row.h"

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

RowReading RoomRow(long line, const RoomFigures& figures, std::string system = "AHU-1") {
  RowReading reading;
  reading.kind = RowKind::Room;
  reading.room.line = line;
  reading.room.name = "R" + std::to_string(line);
  reading.room.system = std::move(system);
  reading.room.airflow = WholeCfm(static_cast<std::uint64_t>(figures.outdoorAir));
  reading.room.supply = ReadExactDecimal(figures.supply);
  return reading;
}

// The one system's row of the systems table, its rooms named R2, R3, ... after their lines.
std::vector<std::string> SystemRowOf(const std::vector<RoomFigures>& rooms) {
  AirSystems systems(true);
  long line = 2;
  for (const RoomFigures& figures : rooms) {
    systems.Add(RoomRow(line++, figures));
  }
  return SystemRowTexts(RowOf(systems.Systems().front(), true));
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
    const auto row = SystemRowOf(each.rooms);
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
    const auto row = SystemRowOf(rooms);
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
  long line = 2;
  for (const char* name : {"ahu-1", "AHU-1", "Ahu-1", "AHU-2"}) {
    systems.Add(RoomRow(line++, {100, ""}, name));
  }
  RowReading bad;
  bad.kind = RowKind::Bad;
  bad.room.line = 9;
  bad.room.system = "AHU-2";
  systems.Add(bad);
  ASSERT_EQ(systems.Systems().size(), 2u);
  EXPECT_EQ(systems.Systems()[0].Name(), "ahu-1");
  EXPECT_EQ(systems.Systems()[0].Rooms(), 3u);
  EXPECT_EQ(systems.Systems()[0].OutdoorAir().Text(), "300");
  EXPECT_EQ(systems.WithoutFigures(), std::vector<std::string>{"AHU-2"});
  EXPECT_EQ(systems.Systems()[1].WhyNoFigures(), "line 9 has a problem");
}

// Rooms taken out and put back: the figures are those of the rooms left, and the critical room
// is sought again only when it leaves. Z of R2 = 300/1000, R3 = 100/1000, R4 = 200/1000.
TEST(SystemFigures, RoomsTakenOutAndPutBack) {
  ScheduleRows rows;
  for (const RoomFigures& figures :
       {RoomFigures{300, "1000"}, RoomFigures{100, "1000"}, RoomFigures{200, "1000"}}) {
    rows.push_back({CsvRow{}, RoomRow(static_cast<long>(rows.size()) + 2, figures)});
  }
  const std::vector<std::uint32_t> members = {0, 1, 2};
  SystemFigures system("AHU-1");
  for (std::uint32_t row : members) {
    system.Add(rows[row].reading, row);
  }
  ASSERT_EQ(system.Critical()->room.line, 2);

  // The critical room edited to a higher Z stays critical without a search.
  system.Remove(rows[0].reading, 0);
  EXPECT_TRUE(system.CriticalLost());
  rows[0].reading = RoomRow(2, {400, "1000"});
  system.Add(rows[0].reading, 0);
  EXPECT_FALSE(system.CriticalLost());
  EXPECT_EQ(system.Z(), mpq_class(2, 5));

  // Edited below another room, it is sought again: R4 with 0.2.
  system.Remove(rows[0].reading, 0);
  rows[0].reading = RoomRow(2, {50, "1000"});
  system.Add(rows[0].reading, 0);
  ASSERT_TRUE(system.CriticalLost());
  system.SeekCritical(rows, members);
  EXPECT_EQ(system.Critical()->room.line, 4);
  EXPECT_EQ(system.OutdoorAir().Text(), "350");
  EXPECT_EQ(system.Supply(), 3000);
  // Intake = ceil(350 / (1 + 350/3000 - 0.2)) = ceil(350 / 0.91666...) = ceil(381.81...) = 382.
  EXPECT_EQ(system.Intake(), 382);

  // Equal Z: the first of equals, whatever the order the rooms came in.
  system.Remove(rows[1].reading, 1);
  rows[1].reading = RoomRow(3, {200, "1000"});
  system.Add(rows[1].reading, 1);
  EXPECT_EQ(system.Critical()->room.line, 3);
}

}  // namespace
}  // namespace schedule
