// The sentences of the printed report, from schedules read as the program reads them; every
// expected text is written out. Its figures are the window's: tests/schedule/display_text_test.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include "report/worked_equation.h"
#include "schedule/air_systems.h"
#include "schedule/schedule_document.h"

namespace {

schedule::ScheduleDocument Read(std::string csv) {
  std::FILE* input = fmemopen(csv.data(), csv.size(), "rb");
  auto read = schedule::ReadScheduleDocument(input, schedule::RowRules{.supplyRequired = true});
  std::fclose(input);
  EXPECT_TRUE(std::holds_alternative<schedule::ScheduleDocument>(read));
  auto document = std::get<schedule::ScheduleDocument>(std::move(read));
  EXPECT_TRUE(document.Complete());
  return document;
}

TEST(WorkedEquation, EachSystemWithItsOwnFigures) {
  const std::string head = "Room,System,Application Class,Specific Application,Quantity";
  const std::string withSupply = head + ",Supply Airflow (cfm)\n";
  const std::pair<std::string, std::string> cases[] = {
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n",
       "AHU-1: X = 1,500 / 10,000 = 0.150; Z = 300 / 1,000 = 0.300 (room 101); Y = 0.150 / (1 + "
       "0.150 - 0.300) = 0.176; Vot = 1,500 / (1 + 0.150 - 0.300) = 1,765 cfm, rounded up."},
      // A supply in decimals is given as it is; the intake is exact where the room is alone.
      {withSupply +
           "101,AHU-1,Offices,Office Space,15,1000\n102,AHU-1,Offices,Office Space,60,9000\n"
           "103,AHU-1,Offices,Reception Areas,4, 500.5\n",
       "AHU-1: X = 1,560 / 10,500.5 = 0.149; Z = 300 / 1,000 = 0.300 (room 101); Y = 0.149 / (1 + "
       "0.149 - 0.300) = 0.175; Vot = 1,560 / (1 + 0.149 - 0.300) = 1,839 cfm, rounded up."},
      {withSupply + "7,AHU-1,Offices,Office Space,10,1000\n",
       "AHU-1: X = 200 / 1,000 = 0.200; Z = 200 / 1,000 = 0.200 (room 7); Y = 0.200 / (1 + 0.200 - "
       "0.200) = 0.200; Vot = 200 / (1 + 0.200 - 0.200) = 200 cfm."},
      // The critical room by its line where it has no name.
      {withSupply + ",AHU-1,Offices,Office Space,10,1000\n",
       "AHU-1: X = 200 / 1,000 = 0.200; Z = 200 / 1,000 = 0.200 (line 2); Y = 0.200 / (1 + 0.200 - "
       "0.200) = 0.200; Vot = 200 / (1 + 0.200 - 0.200) = 200 cfm."},
      // A room's name in any encoding, as the report's tables print it.
      {withSupply + "Caf\xE9,AHU-1,Offices,Office Space,10,1000\n",
       "AHU-1: X = 200 / 1,000 = 0.200; Z = 200 / 1,000 = 0.200 (room Caf\xC3\xA9); Y = 0.200 / (1 "
       "+ 0.200 - 0.200) = 0.200; Vot = 200 / (1 + 0.200 - 0.200) = 200 cfm."},
      {withSupply + "7,AHU-1,Offices,Office Space,0,0\n",
       "AHU-1: 1 room, Von = 0 cfm, Vst = 0 cfm: with no supply air there is no fraction X; the "
       "intake Vot is 0 cfm."},
      {head + "\n101,AHU-1,Offices,Office Space,15\n102,AHU-1,Offices,Office Space,60\n",
       "AHU-1: 2 rooms, Von = 1,500 cfm. The schedule gives no supply airflows, so X, Z, Y and the "
       "intake Vot are not worked out."},
  };
  for (const auto& [csv, equation] : cases) {
    SCOPED_TRACE(csv);  // Read's checks too
    const schedule::ScheduleDocument document = Read(csv);
    const schedule::AirSystems systems = schedule::SystemsOf(document);
    ASSERT_EQ(systems.Systems().size(), 1u) << csv;
    EXPECT_EQ(report::WorkedEquation(
                  schedule::RowOf(systems.Systems().front(), systems.WithSupply()), "AHU-1"),
              equation)
        << csv;
  }
}

}  // namespace
