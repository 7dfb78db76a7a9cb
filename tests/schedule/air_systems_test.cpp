#include "schedule/air_systems.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace schedule {
namespace {

struct Room {
  long outdoorAir;     // Voz
  std::string supply;  // Vsz as the schedule writes it
};

// The one system's row, as written, split into its fields.
std::vector<std::string> SystemRow(const std::vector<Room>& rooms) {
  AirSystems systems(true);
  long line = 2;
  for (const Room& room : rooms) {
    systems.Add("AHU-1", line++, mpz_class(room.outdoorAir), *ExactDecimal(room.supply));
  }
  std::string written;
  CsvOutput output(CsvDialect{}, [&written](std::string_view bytes) {
    written.append(bytes);
    return true;
  });
  systems.Write(output, false);
  std::istringstream lines(written);
  std::string line_text;
  std::getline(lines, line_text);  // the header
  std::getline(lines, line_text);
  std::vector<std::string> fields;
  std::istringstream row(line_text);
  for (std::string field; std::getline(row, field, ',');) {
    fields.push_back(field);
  }
  fields.resize(9);
  return fields;
}

TEST(AirSystems, TheMultipleSpacesEquation) {
  const struct {
    const char* name;
    std::vector<Room> rooms;
    // Von, Vst, X, critical room's line, Z, Y, Vot
    std::vector<std::string> expected;
  } cases[] = {
      {"the worked figures",
       {{300, "1000"}, {1200, "9000"}},
       {"1500", "10000", "0.150", "2", "0.300", "0.176", "1765"}},
      {"Z = X: no correction",
       {{100, "1000"}, {200, "2000"}},
       {"300", "3000", "0.100", "2", "0.100", "0.100", "300"}},
      {"Z = 1: all outdoor air",
       {{100, "100"}, {100, "900"}},
       {"200", "1000", "0.200", "2", "1.000", "1.000", "1000"}},
      {"a tie: the first is critical",
       {{100, "1000"}, {300, "1000"}, {600, "2000"}},
       {"1000", "4000", "0.250", "3", "0.300", "0.263", "1053"}},
      {"supplied nothing, needing nothing",
       {{0, "0"}, {100, "1000"}},
       {"100", "1000", "0.100", "3", "0.100", "0.100", "100"}},
      {"no supply at all", {{0, "0"}}, {"0", "0", "", "", "", "", "0"}},
      {"decimal supply",
       {{20, "40.5"}, {10, "100.25"}},
       {"30", "140.75", "0.213", "2", "0.494", "0.296", "42"}},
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
    std::vector<Room> rooms;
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
    const double y = std::stod(row[7]);
    EXPECT_LE(x, y);
    EXPECT_LE(y, 1.0);
    const mpz_class von(row[2]);
    const mpz_class vst(row[3]);
    const mpz_class vot(row[8]);
    EXPECT_LE(von, vot);
    EXPECT_LE(vot, vst);
  }
}

TEST(AirSystems, ExactDecimalReadsTheSchedulesNumbers) {
  EXPECT_EQ(*ExactDecimal("12"), mpq_class(12));
  EXPECT_EQ(*ExactDecimal("8.25"), mpq_class(33, 4));
  EXPECT_EQ(*ExactDecimal(".5"), mpq_class(1, 2));
  EXPECT_EQ(*ExactDecimal("1e3"), mpq_class(1000));
  EXPECT_EQ(*ExactDecimal("2.5E-1"), mpq_class(1, 4));
  for (const char* text : {"", "x", "1,5", "-1", "1e", "1e-99999999", "1e99999999999999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ExactDecimal(text).has_value());
  }
}

}  // namespace
}  // namespace schedule
