/*
 * Runs whole schedules by a rate table supplied in the options and compares the output, messages
 * and status with exact expected results. LookupOf turns CSV text into the shared lookup that
 * RunOptions carries as rates. One test feeds the built-in table back in and expects the same
 * results as without it; the others use small invented tables with figures worked by hand, first
 * room by room and then by system. LookupOf returns null when a table is refused, so each test
 * asserts its result before running a schedule.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/name_match.h"
#include "schedule/rate_file.h"
#include "schedule/schedule_run.h"
#include "tests/schedule/run_outcome.h"

namespace schedule {
namespace {

using schedule_tests::Outcome;
using schedule_tests::ReadFile;
using schedule_tests::RunOn;
using schedule_tests::RunOnStream;

// The text is taken by value because fmemopen wants a pointer it may write through, and this copy
// lives until the stream is closed.
std::shared_ptr<const RateLookup> LookupOf(std::string text) {
  std::FILE* stream = fmemopen(text.data(), text.size(), "rb");
  auto read = ReadRateTable(stream, "rates.csv");
  std::fclose(stream);
  if (const auto* faults = std::get_if<RateTableFaults>(&read)) {
    // ADD_FAILURE records the failure and goes on, as an ASSERT macro cannot be used in a function
    // that returns a value. The caller has to stop on the null pointer itself.
    ADD_FAILURE() << faults->messages.front();
    return nullptr;
  }
  return std::make_shared<const RateLookup>(std::get<RateTable>(std::move(read)));
}

std::string BuiltInTableText() {
  std::string text;
  // The bytes may come in any number of pieces; each is copied into text at once, so no view is
  // kept after the call.
  EXPECT_TRUE(WriteRateTable([&text](std::string_view bytes) {
    text.append(bytes);
    return true;
  }));
  return text;
}

// The table --table writes, read back as the user's: every schedule comes out byte for byte as
// it does by the built-in table, in every mode.
TEST(RateTableRun, TheBuiltInTableReadBackGivesTheSameBytes) {
  const auto rates = LookupOf(BuiltInTableText());
  ASSERT_NE(rates, nullptr);
  // The schedules below may not use every entry, so a row lost on the way out and back is caught
  // here by the count.
  ASSERT_EQ(rates->Entries().size(), RateLookup::Table().Entries().size());
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const char* files[] = {"rooms.csv",     "entries.csv",         "by_basis.csv",
                         "systems.csv",   "formula_export.csv",  "alias_header.csv",
                         "not_rooms.csv", "systems_bad_room.csv"};
  for (const char* file : files) {
    for (const RunOptions& mode :
         {RunOptions{}, RunOptions{.systems = true}, RunOptions{.check = true},
          RunOptions{.systems = true, .check = true}}) {
      // Only rates differs between the two runs. Left unset, as in mode, it means the built-in
      // table.
      RunOptions withTable = mode;
      withTable.rates = rates;
      const std::string input = ReadFile(golden / file);
      const Outcome builtIn = RunOn(input, mode);
      const Outcome own = RunOn(input, withTable);
      const std::string what =
          std::string(file) + (mode.systems ? " --systems" : "") + (mode.check ? " --check" : "");
      EXPECT_EQ(own.status, builtIn.status) << what;
      EXPECT_EQ(own.output, builtIn.output) << what;
      EXPECT_EQ(own.messages, builtIn.messages) << what;
    }
  }
}

// An edited rate counts: 12 people at 25 cfm are 300 cfm, 1000 sq.ft. at .4 are 400.
TEST(RateTableRun, AnEditedRateCounts) {
  const auto rates = LookupOf(
      "Application Class,Specific Application,Basis,Rate\n"
      "Offices,Office Space,per person,25\nOffices,Test Bay,per sq.ft.,.4\n");
  ASSERT_NE(rates, nullptr);
  const Outcome outcome = RunOn(
      "Application Class,Specific Application,Quantity\nOffices,Office Space,12\n"
      "Offices,Test Bay,1000\n",
      RunOptions{.rates = rates});
  EXPECT_EQ(outcome.status, RunStatus::Complete);
  // By a table of the built-in shape a room gains Basis, Rate and Airflow, with the rate spelled
  // as the table spells it, ".4" and not "0.4". A combined table gives Vbz and Voz columns
  // instead, as in the tests below.
  EXPECT_EQ(outcome.output,
            "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,12,per person,25,300\n"
            "Offices,Test Bay,1000,per sq.ft.,.4,400\n"
            "Total,,,,,700\n");
  EXPECT_EQ(outcome.messages, std::vector<std::string>{});
}

// An invented table of the combined shape: no published table's rates.
constexpr char kOwnTable[] =
    "Studio Rates (invented)\n"
    "Space Type,Rp (cfm/person),Ra (cfm/sq.ft.),Rr (cfm/room)\n"
    "Studio,7.25,0.11,\nWorkshop,,0.37,\nSuite,,,20\nLoft,0,0.5,\n";
// The units in the headings alone make this an SI table. The same room, 2 people on 30 m2, is run
// by it once in L/s and once converted to cfm.
constexpr char kOwnTableSi[] = "Space Type,Rp (L/s/person),Ra (L/s/m2)\nStudio,3.5,0.4\n";

// Without units the figures are written in the table's own units. The expected messages hold
// warnings as well as the reasons for rooms left out.
struct ZoneCase {
  const char* what;
  const char* table;
  std::optional<RateUnits> units;
  std::string schedule;
  std::string output;
  std::vector<std::string> messages;
};

// Each room's Vbz = Rp Pz + Ra Az + Rr Nr and Voz = Vbz / Ez, rounded up as written, worked by
// hand on exact fractions in the comments.
TEST(RateTableRun, RoomsByACombinedTable) {
  // Voz comes from the exact Vbz, not the written one: 40.258 / 0.5 gives 81, where the written 41
  // would give 82. The total adds the written Voz: 38 + 2 = 40, though the exact sum, 37.185 + 1.5
  // = 38.685, would round up to 39. A room left out loses its row and takes the total with it, but
  // the header is still written.
  const std::vector<ZoneCase> cases = {
      // 12 x 7.25 + 1000 x 0.11 = 197; / 0.8 = 246.25 -> 247. 2000 x 0.37 = 740. 3 x 20 = 60.
      // Z = 247 / 1000 and 740 / 3000 = 0.24666 -> 0.247.
      {"per person and per area, Ez, per room, a supply",
       kOwnTable,
       std::nullopt,
       "Room,Space Type,People,Area (sq.ft.),Rooms,Ez,Supply Airflow (cfm)\n"
       "101,Studio,12,1000,,0.8,1000\n102,Workshop,,2000,,,3000\n103,Suite,,,3,,500\n",
       "Room,Space Type,People,Area (sq.ft.),Rooms,Ez,Supply Airflow (cfm),Vbz (cfm),Voz "
       "(cfm),Z\n"
       "101,Studio,12,1000,,0.8,1000,197,247,0.247\n"
       "102,Workshop,,2000,,,3000,740,740,0.247\n"
       "103,Suite,,,3,,500,60,60,0.120\n"
       "Total,,,,,,,,1047,\n",
       {}},
      // Quantity serves Workshop and Loft (Rp 0 is no rate): 100.5 x 0.37 = 37.185 -> 38 and
      // 3 x 0.5 = 1.5 -> 2.
      {"Quantity where one rate is not 0, rounded up",
       kOwnTable,
       std::nullopt,
       "Occupancy Category,Quantity\nWorkshop,100.5\nLoft,3\n",
       "Occupancy Category,Quantity,Vbz (cfm),Voz (cfm)\nWorkshop,100.5,38,38\nLoft,3,2,2\n"
       "Total,,,40\n",
       {}},
      // 10 m2 = 10 / 0.09290304 sq.ft.; 4 x 7.25 + 0.11 x 10 / 0.09290304 = 29 + 11.840...
      // = 40.840... -> 41.
      {"an area in m2 by a table in cfm",
       kOwnTable,
       std::nullopt,
       "Specific Application,People,Area (m2)\nStudio,4,10\n",
       "Specific Application,People,Area (m2),Vbz (cfm),Voz (cfm)\nStudio,4,10,41,41\n"
       "Total,,,,41\n",
       {}},
      // 2 x 3.5 + 30 x 0.4 = 19 L/s; in cfm 19 / 0.4719474432 = 40.258... -> 41; / 0.5 =
      // 80.516... -> 81.
      {"an SI table written in cfm by --units ip",
       kOwnTableSi,
       RateUnits::Ip,
       "Space Type,People,Area (m2),Ez\nStudio,2,30,0.5\n",
       "Space Type,People,Area (m2),Ez,Vbz (cfm),Voz (cfm)\nStudio,2,30,0.5,41,81\n"
       "Total,,,,,81\n",
       {}},
      // 19 L/s as the table gives it: 19.0; 38.0 by Ez 0.5.
      {"an SI table in its own units",
       kOwnTableSi,
       std::nullopt,
       "Space Type,People,Area (m\xC2\xB2),Ez\nStudio,2,30,0.5\n",
       "Space Type,People,Area (m\xC2\xB2),Ez,Vbz (L/s),Voz (L/s)\nStudio,2,30,0.5,19.0,38.0\n"
       "Total,,,,,38.0\n",
       {}},
      {"a needed column empty, and Ez of 0",
       kOwnTable,
       std::nullopt,
       "Space Type,People,Area (sq.ft.),Ez\nStudio,,100,\nWorkshop,,100,0\n",
       "Space Type,People,Area (sq.ft.),Ez,Vbz (cfm),Voz (cfm)\n",
       {"rooms.csv:2: Studio is rated per person and per sq.ft.: give People",
        "rooms.csv:3: Ez '0' is not above 0",
        "rooms.csv: 2 of 2 rooms left out; no total written"}},
      {"a needed column missing",
       kOwnTable,
       std::nullopt,
       "Space Type,People\nStudio,3\n",
       "Space Type,People,Vbz (cfm),Voz (cfm)\n",
       {"rooms.csv:2: Studio is rated per person and per sq.ft.: give Area (sq.ft.)",
        "rooms.csv: 1 of 1 room left out; no total written"}},
  };
  for (const ZoneCase& each : cases) {
    const auto rates = LookupOf(each.table);
    ASSERT_NE(rates, nullptr) << each.what;
    const Outcome outcome = RunOn(each.schedule, RunOptions{.rates = rates, .units = each.units});
    EXPECT_EQ(outcome.output, each.output) << each.what;
    EXPECT_EQ(outcome.messages, each.messages) << each.what;
    // Complete where the total is written; warnings alone leave the status as it is.
    const bool total = each.output.find("\nTotal,") != std::string::npos;
    // The expected status is drawn from the expected text, not from the run's output, so a total
    // that goes missing cannot make a wrong status look right.
    EXPECT_EQ(outcome.status, total ? RunStatus::Complete : RunStatus::BadRows) << each.what;
  }
}

// No table or units here: the cases share one table in cfm and differ in the schedule and in how
// Ev is found.
struct SystemCase {
  const char* what;
  EvMethod ev;
  std::string schedule;
  std::string output;
  std::vector<std::string> messages;
};

// Each system by the multiple-zone procedure, worked by hand on exact fractions.
TEST(RateTableRun, SystemsByACombinedTable) {
  const std::string header =
      "System,Rooms,D,Vou (cfm),Vps (cfm),Xs,Critical Room,Critical Line,Zpz,Ev,Vot (cfm)\n";
  // Two cases share these rooms, so only the Ev method can change the result: AHU-1's intake goes
  // from 980 to 1288 and the total from 1040 to 1348. AHU-2 stays at 60, since a system of one
  // room has no Ev.
  const std::string rooms =
      "Room,System,Space Type,People,Area (sq.ft.),Rooms,D,Supply Airflow (cfm)\n"
      "101,AHU-1,Studio,20,1000,,0.8,1000\n102,AHU-1,Workshop,,2000,,,3000\n"
      "103,AHU-2,Suite,,,3,,500\n";
  // D lowers only the people's part of Vou, not the room's own Zpz: room 101 counts 116 + 110
  // towards Vou but 145 + 110 = 255 in Zpz. Vot is taken from the exact Vou: 36.25 / 0.66 gives
  // 55, where the written 37 would give 57. An empty D does not conflict with a given one, but two
  // different values leave the system without figures and the table without a total, while system
  // B keeps its row.
  const std::vector<SystemCase> cases = {
      // AHU-1: Vou = 0.8 x 20 x 7.25 + 1000 x 0.11 + 2000 x 0.37 = 116 + 110 + 740 = 966;
      // Vps = 4000; Xs = 966/4000 = 0.2415; Zpz = 255/1000 (above 740/3000); Ev = 1 + 0.2415
      // - 0.255 = 0.9865; Vot = 966 / 0.9865 = 979.2... -> 980. AHU-2, one room: Vot = Voz 60.
      {"calculated Ev, D given by one room, a single zone",
       EvMethod::Calculated,
       rooms,
       header + "AHU-1,2,0.800,966,4000,0.242,101,2,0.255,0.987,980\n"
                "AHU-2,1,1.000,60,500,0.120,103,4,0.120,,60\nTotal,3,,1026,4500,,,,,,1040\n",
       {}},
      // D 0.8 is not below 0.60: Ev = 0.75; 966 / 0.75 = 1288.
      {"simplified Ev",
       EvMethod::Simplified,
       rooms,
       header + "AHU-1,2,0.800,966,4000,0.242,101,2,0.255,0.750,1288\n"
                "AHU-2,1,1.000,60,500,0.120,103,4,0.120,,60\nTotal,3,,1026,4500,,,,,,1348\n",
       {}},
      // D 0.5: Ev = 0.88 x 0.5 + 0.22 = 0.66; Vou = 0.5 x 72.5 + 0 = 36.25 -> 37 written;
      // Zpz = 73/400 = 0.1825; Vot = 36.25 / 0.66 = 54.92... -> 55.
      {"simplified Ev below D 0.60",
       EvMethod::Simplified,
       "System,Space Type,People,Area (sq.ft.),D,Supply Airflow (cfm)\n"
       "A,Studio,10,0,0.5,400\nA,Studio,0,0,,400\n",
       header + "A,2,0.500,37,800,0.045,,2,0.183,0.660,55\nTotal,2,,37,800,,,,,,55\n",
       {"rooms.csv:3: 0 cfm of outdoor air"}},
      {"two diversities in one system",
       EvMethod::Calculated,
       "System,Space Type,People,Area (sq.ft.),D,Supply Airflow (cfm)\n"
       "A,Studio,10,100,0.5,400\nA,Studio,10,100,0.7,400\nB,Workshop,,100,,400\n",
       header + "B,1,1.000,37,400,0.093,,4,0.093,,37\n",
       {"rooms.csv: system 'A': its rooms give more than one occupant diversity D: 0.500 (line "
        "2) and 0.700 (line 3)",
        "rooms.csv: no figures for A; no total written"}},
  };
  // One lookup serves all the cases; it is shared as const, so no run can alter it for the next.
  const auto rates = LookupOf(kOwnTable);
  ASSERT_NE(rates, nullptr);
  for (const SystemCase& each : cases) {
    const Outcome outcome =
        RunOn(each.schedule, RunOptions{.systems = true, .rates = rates, .ev = each.ev});
    EXPECT_EQ(outcome.output, each.output) << each.what;
    EXPECT_EQ(outcome.messages, each.messages) << each.what;
    // Complete where the total is written; warnings alone leave the status as it is.
    const bool total = each.output.find("\nTotal,") != std::string::npos;
    EXPECT_EQ(outcome.status, total ? RunStatus::Complete : RunStatus::BadRows) << each.what;
  }
}

}  // namespace
}  // namespace schedule
